#pragma once
// Not part of the contract of kwic_sort.h: the single-comparison form of the orders, which the
// sorts themselves never call (they compare packed keys first), kept so that tests can check
// every neighbouring pair of a sorted vector against the order table.

#include "kwic_sort.h"

namespace morivane {

class KwicSortInternal {
 public:
  // True when row a comes before row b in the order.
  static bool RowBefore(const KwicRow& a, const KwicRow& b, KwicOrder order);
};

}  // namespace morivane
