#pragma once
#include <QList>

#include <algorithm>
#include <utility>
#include <vector>

// Orders a list by `less` with a bottom-up merge sort. It reads only the
// elements of the list whatever `less` answers, so a comparison that is no
// strict weak order (values of mixed kinds, missing values) gives some
// order, never an access outside the list; equal elements keep their order.
template <typename T, typename Less>
void mergeSort(QList<T> &list, Less less)
{
    const size_t count = size_t(list.size());
    if (count < 2)
        return;
    std::vector<T> current(list.cbegin(), list.cend());
    std::vector<T> next(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t begin = 0; begin < count; begin += 2 * width) {
            const size_t middle = std::min(begin + width, count);
            const size_t end = std::min(begin + 2 * width, count);
            size_t left = begin;
            size_t right = middle;
            size_t out = begin;
            while (left < middle && right < end)
                next[out++] = less(current[right], current[left]) ? current[right++] : current[left++];
            while (left < middle)
                next[out++] = current[left++];
            while (right < end)
                next[out++] = current[right++];
        }
        current.swap(next);
    }
    for (size_t i = 0; i < count; ++i)
        list[int(i)] = std::move(current[i]);
}
