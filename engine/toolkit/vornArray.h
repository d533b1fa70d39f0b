// A growable array of plain values (object pointers, frame records, model
// records). The array owns its storage only, never what its elements point
// to: the owner deletes those before it calls Free.
#pragma once
#include <algorithm>
#include <cassert>
#include <memory>

template <class T> class vornArray
{
  public:
    // Slots added beyond every request, so appending one element at a time
    // reallocates only once every this many elements.
    static constexpr int GROWTH = 32;

    // With a nonzero initial size the storage is reserved at once.
    explicit vornArray(int initial = 0)
    {
        if (initial > 0)
            Reserve(initial);
    }
    ~vornArray() { Free(); }
    vornArray(const vornArray&) = delete;
    vornArray& operator=(const vornArray&) = delete;

    // Grows the storage to n + GROWTH zero-filled slots when n reaches the
    // capacity; otherwise nothing. The storage never shrinks.
    void Reserve(int n)
    {
        if (n < capacity)
            return;
        std::unique_ptr<T[]> grown(new T[n + GROWTH]());
        if (items)
            std::copy(items.get(), items.get() + count, grown.get());
        items = std::move(grown);
        capacity = n + GROWTH;
    }

    // Element i, growing the storage and the count to reach it. The index
    // must not be negative.
    T& At(int i)
    {
        assert(i >= 0);
        if (i + 1 > capacity)
            Reserve(i + 1);
        if (i >= count)
            count = i + 1;
        return items[i];
    }

    T Append(const T& element)
    {
        Reserve(count + 1);
        items[count++] = element;
        return element;
    }

    // Removes element i and closes the gap; a value-initialised T (null for
    // pointers) and no change when i is out of range.
    T RemoveAt(int i)
    {
        if (i < 0 || i >= count)
            return T();
        T removed = items[i];
        std::copy(items.get() + i + 1, items.get() + count, items.get() + i);
        --count;
        return removed;
    }

    // Forgets the elements; the storage and its contents stay.
    void Clear() { count = 0; }

    void Free()
    {
        items.reset();
        capacity = 0;
        count = 0;
    }

    int Count() const { return count; }
    int Capacity() const { return capacity; }

  private:
    std::unique_ptr<T[]> items;
    int capacity = 0;
    int count = 0;
};
