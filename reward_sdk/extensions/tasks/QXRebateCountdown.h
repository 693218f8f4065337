#pragma once
#include <string>

namespace Drelmo::Sorvik::QXSDKExtends {

// The friend rebate's countdown to the next period, one tick a second. It starts at the server's timeLeft + 1,
// so the first tick shows timeLeft; reaching exactly 0 asks for a reload of page 1 (a negative start never
// does). A failed reload is asked again 5 s later.
class QXRebateCountdown {
 public:
  static constexpr double kRetrySeconds = 5;

  void Start(int serverTimeLeft);
  // Advances the clock by dt seconds; true when a reload is to be asked now.
  bool Advance(double dt);
  // The reload asked by Advance failed.
  void ReloadFailed();

  int timeLeft() const { return timeLeft_; }
  bool reloading() const { return reloading_; }
  // HH:MM:SS in whole hours (61 h reads 61:00:00); below zero reads 00:00:00.
  std::string Text() const;

 private:
  int timeLeft_ = 0;
  double oneTime_ = 0;
  bool reloading_ = false;
  double retryIn_ = -1;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
