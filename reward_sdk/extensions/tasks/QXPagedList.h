#pragma once
#include <cstdint>
#include <optional>

namespace Drelmo::Sorvik::QXSDKExtends {

// The paging position of one list fetched page by page (friends, records, the invite grid, the leaderboard).
// One page request is in flight at a time; a reply applies only while its page is still the next page of the
// same list (Restart begins a new list and drops the old one's late replies); the next page advances only on a
// reply with rows; a failed page is asked again. So no row shows twice and none is skipped.
class QXPagedList {
 public:
  struct Ticket {
    std::uint64_t list = 0;
    int page = 0;
  };
  // endsOnShortPage: a page of fewer than pageSize rows ends the paging. Without it (the leaderboard) only a short
  // first page does; after an empty page the same page is asked again later.
  explicit QXPagedList(int pageSize, bool endsOnShortPage = true)
      : pageSize_(pageSize), endsOnShortPage_(endsOnShortPage) {}

  // A new list whose first page held `firstPageRows` rows (fewer than pageSize end it); the next page is 2.
  void Restart(int firstPageRows);
  // A new list that asks for page 2 whatever its first page held.
  void Restart();
  // The ticket of the next page to ask for; none while a request is in flight or when paging has ended.
  std::optional<Ticket> Next();
  // A reply with `rows` rows for `ticket`: true when they are to be appended (the ticket is current).
  bool Apply(const Ticket& ticket, int rows);
  // A failed reply for `ticket`: the same page is the next one again.
  void Fail(const Ticket& ticket);

  bool hasNext() const { return hasNext_; }
  bool inFlight() const { return inFlight_; }
  int nextPage() const { return next_; }
  int pageSize() const { return pageSize_; }

 private:
  bool Current(const Ticket& ticket) const { return inFlight_ && ticket.list == list_ && ticket.page == next_; }

  int pageSize_;
  bool endsOnShortPage_;
  std::uint64_t list_ = 0;
  int next_ = 2;
  bool hasNext_ = true;
  bool inFlight_ = false;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
