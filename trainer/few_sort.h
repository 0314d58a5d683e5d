// Sorting the few values the trainer sorts (the lamps of a view, the numbers of a record's
// copies) by straight insertion: as quick as the library's sort for a handful, and a small part
// of its code in the downloaded module. For values whose equal ones are alike in every way, so
// that the order is the one any sort gives.
#pragma once

#include <utility>

namespace trainer {

template <typename Iterator>
void sort_few(Iterator first, Iterator last) {
    for (Iterator i = first; i != last; ++i) {
        for (Iterator j = i; j != first && *j < *(j - 1); --j) std::iter_swap(j, j - 1);
    }
}

}  // namespace trainer
