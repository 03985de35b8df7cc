#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>

// A queue shared between threads. Every operation takes the mutex, waits
// while another one is busy, works and wakes the waiters (all of them: a
// `front` woken on an empty queue would otherwise swallow the wake-up of a
// `push`); `front` also waits while the queue is empty. Destruction drops
// the elements without freeing what they point to.
template<typename T>
class cQueue
{
public:
    cQueue() = default;
    cQueue(const cQueue &) = delete;
    cQueue &operator=(const cQueue &) = delete;
    ~cQueue()
    {
        Guard guard(*this);
        items.clear();
    }

    void push(const T &item)
    {
        Guard guard(*this);
        items.push_back(item);
    }

    int size()
    {
        Guard guard(*this);
        return int(items.size());
    }

    // Removes and answers the first element, waiting for one.
    T front()
    {
        Guard guard(*this, true);
        T item = items.front();
        items.pop_front();
        return item;
    }

    // Removes and answers every element, in order.
    std::deque<T> takeAll()
    {
        Guard guard(*this);
        std::deque<T> taken;
        taken.swap(items);
        return taken;
    }

private:
    class Guard
    {
    public:
        Guard(cQueue &queue, bool needItem = false)
            : queue(queue), lock(queue.mutex)
        {
            queue.condition.wait(lock, [&] { return !queue.busy && (!needItem || !queue.items.empty()); });
            queue.busy = true;
        }
        ~Guard()
        {
            queue.busy = false;
            lock.unlock();
            queue.condition.notify_all();
        }

    private:
        cQueue &queue;
        std::unique_lock<std::mutex> lock;
    };

    std::deque<T> items;
    std::mutex mutex;
    std::condition_variable condition;
    bool busy = false;
};
