#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"

#include "platform/store/KeyValueStore.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
const char* kStageKey = "NewcomerWelfareGuide";
}

int QXNewcomerWelfareEntrance::NewcomerWelfareGuide() { return engine::KeyValueStore::GetInt(kStageKey, 0); }

void QXNewcomerWelfareEntrance::SetNewcomerWelfareGuide(int stage) {
  if (NewcomerWelfareGuide() == -1) return;
  engine::KeyValueStore::SetInt(kStageKey, stage);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
