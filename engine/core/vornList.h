// A doubly linked list of object pointers with a cursor. The engine's lists
// never own their objects; an owning list deletes them through the deleter
// it was given, since a list of untyped pointers cannot know their type.
#pragma once

class vornList
{
public:
    using Deleter = void (*)(void*);
    explicit vornList(bool owns = false, Deleter deleter = nullptr);
    ~vornList();
    vornList(const vornList&) = delete;
    vornList& operator=(const vornList&) = delete;

    void PushFront(void* object);
    void PushBack(void* object);
    void Remove(void* object);
    void Clear();
    void SeekHead()
    {
        m_cursor = m_head;
        m_backward = false;
    }
    void SeekTail()
    {
        m_cursor = m_tail;
        m_backward = true;
    }
    void* Next();
    void* Prev();
    bool IsEmpty() const { return m_head == nullptr; }

private:
    struct Node
    {
        void* object;
        Node* prev;
        Node* next;
    };
    void unlink(Node* node);

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    Node* m_cursor = nullptr;
    bool m_backward = false; // direction of the walk in progress
    bool m_owns;
    Deleter m_deleter;
};
