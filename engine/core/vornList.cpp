/*
 * Keeps untyped pointers in a doubly linked list with one built-in cursor, so a list supports one
 * walk at a time. A walk starts with SeekHead and Next, or SeekTail and Prev.
 */
#include "vornList.h"

vornList::vornList(bool owns, Deleter deleter) : m_owns(owns), m_deleter(deleter) {}

vornList::~vornList() { Clear(); }

void vornList::PushFront(void* object)
{
    Node* n = new Node{object, nullptr, m_head};
    if (m_head)
        m_head->prev = n;
    else
        m_tail = n;
    m_head = n;
}

void vornList::PushBack(void* object)
{
    Node* n = new Node{object, m_tail, nullptr};
    if (m_tail)
        m_tail->next = n;
    else
        m_head = n;
    m_tail = n;
}

// A missing neighbour is replaced by m_head or m_tail, so the ends need no special case. With A,
// B, C and a forward cursor on B, removing B leaves the cursor on C.
void vornList::unlink(Node* n)
{
    // A walk in progress steps past the node instead of onto freed memory.
    if (m_cursor == n)
        m_cursor = m_backward ? n->prev : n->next;
    (n->prev ? n->prev->next : m_head) = n->next;
    (n->next ? n->next->prev : m_tail) = n->prev;
    if (m_owns && m_deleter)
        m_deleter(n->object);
    delete n;
}

void vornList::Remove(void* object)
{
    for (Node* n = m_head; n; n = n->next)
        if (n->object == object)
        {
            unlink(n);
            // The loop must end here, because its next step would read the freed node.
            return;
        }
}

void vornList::Clear()
{
    while (m_head)
        unlink(m_head);
    m_head = m_tail = m_cursor = nullptr;
}

void* vornList::Next()
{
    if (!m_cursor)
        return nullptr;
    void* obj = m_cursor->object;
    // The cursor moves on before the object is handed out, so the caller may remove that object
    // during the walk.
    m_cursor = m_cursor->next;
    m_backward = false;
    return obj;
}

void* vornList::Prev()
{
    if (!m_cursor)
        return nullptr;
    void* obj = m_cursor->object;
    m_cursor = m_cursor->prev;
    m_backward = true;
    return obj;
}
