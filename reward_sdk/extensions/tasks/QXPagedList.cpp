/*
 * Hands out one ticket at a time and checks each reply against it; Restart raises the list number,
 * so replies to the old list no longer match in Apply or Fail.
 */
#include "reward_sdk/extensions/tasks/QXPagedList.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXPagedList::Restart(int firstPageRows) {
  Restart();
  hasNext_ = firstPageRows >= pageSize_;
}

void QXPagedList::Restart() {
  ++list_;
  next_ = 2;
  inFlight_ = false;
  hasNext_ = true;
}

std::optional<QXPagedList::Ticket> QXPagedList::Next() {
  if (inFlight_ || !hasNext_) return std::nullopt;
  inFlight_ = true;
  return Ticket{list_, next_};
}

bool QXPagedList::Apply(const Ticket& ticket, int rows) {
  if (!Current(ticket)) return false;
  inFlight_ = false;
  if (rows <= 0) {
    if (endsOnShortPage_) hasNext_ = false;
    return false;
  }
  ++next_;
  // With a page size of 20, 19 rows end the paging when endsOnShortPage_ is set and leave it open
  // when not.
  hasNext_ = !endsOnShortPage_ || rows >= pageSize_;
  return true;
}

void QXPagedList::Fail(const Ticket& ticket) {
  if (Current(ticket)) inFlight_ = false;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
