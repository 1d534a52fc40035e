/*
 * Records one row of numbers per sample for the obstacles that change over time and can print them
 * as CSV. Begin picks the obstacles and names their columns; Sample then walks the same list and
 * appends the values. Both choose by the obstacle's dynamic type, so their branches must agree on
 * the number and order of columns. Rows have no labels of their own, and a mismatch would shift
 * every later column. The obstacles are kept as plain pointers and must stay alive as long as
 * Sample is called.
 */
#include "app/TimelineRecorder.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "obstacles/AngryPig.h"
#include "obstacles/Fire.h"
#include "obstacles/Ice.h"
#include "obstacles/PlatformMove.h"
#include "obstacles/PlatformRotate.h"
#include "obstacles/PlatformSpawn.h"
#include "platform/AnimationController.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace tandem {
namespace {

// A column name must not break the CSV.
std::string Label(const Obstacle& o) {
  // Replacing a comma with a space keeps the name in one column, since the CSV is written without
  // quotes.
  std::string name = o.gameObject().Name();
  std::replace(name.begin(), name.end(), ',', ' ');
  return name;
}

}  // namespace

void TimelineRecorder::Begin(const std::vector<Obstacle*>& obstacles) {
  obstacles_.clear();
  channels_.clear();
  for (Obstacle* o : obstacles) {
    // A repeated obstacle that already has columns is passed over, keeping the place of its first
    // appearance.
    if (std::find(obstacles_.begin(), obstacles_.end(), o) != obstacles_.end()) continue;
    const std::string name = Label(*o);
    if (dynamic_cast<Fire*>(o) != nullptr) {
      channels_.push_back({name + " on", true});
    } else if (dynamic_cast<PlatformMove*>(o) != nullptr || dynamic_cast<AngryPig*>(o) != nullptr) {
      channels_.push_back({name + " x", false});
      channels_.push_back({name + " y", false});
      // The charging column follows x and y, the order in which Sample pushes an enemy's values.
      if (dynamic_cast<AngryPig*>(o) != nullptr) channels_.push_back({name + " charging", true});
    } else if (dynamic_cast<PlatformRotate*>(o) != nullptr) {
      channels_.push_back({name + " angle", false});
    } else if (dynamic_cast<PlatformSpawn*>(o) != nullptr) {
      channels_.push_back({name + " shown", true});
      channels_.push_back({name + " y", false});
    } else if (dynamic_cast<Ice*>(o) != nullptr) {
      channels_.push_back({name + " falls", true});
    } else {
      // Skipping the push below keeps these obstacles out of Sample, which would have no column
      // for them.
      continue;  // keys, cages, portals and holes do not change with time
    }
    obstacles_.push_back(o);
  }
}

void TimelineRecorder::Sample(double at) {
  std::vector<double> row;
  for (Obstacle* o : obstacles_) {
    const auto position = o->transform().Position();
    if (auto* fire = dynamic_cast<Fire*>(o)) {
      // A fire without a flame object counts as off.
      row.push_back(fire->fireObj != nullptr && fire->fireObj->ActiveSelf() ? 1.0 : 0.0);
    } else if (auto* pig = dynamic_cast<AngryPig*>(o)) {
      row.push_back(position.x);
      row.push_back(position.y);
      row.push_back(pig->anim != nullptr && pig->anim->GetBool("Angry") ? 1.0 : 0.0);
    } else if (dynamic_cast<PlatformMove*>(o) != nullptr) {
      row.push_back(position.x);
      row.push_back(position.y);
    } else if (dynamic_cast<PlatformRotate*>(o) != nullptr) {
      // Clockwise, as Tiled shows a rotation.
      row.push_back(-o->transform().EulerAngles().z);
    } else if (auto* spawn = dynamic_cast<PlatformSpawn*>(o)) {
      const platform::GameObject* shown = spawn->templatePlatform;
      const bool active = shown != nullptr && shown->ActiveInHierarchy();
      row.push_back(active ? 1.0 : 0.0);
      // While the platform is hidden the spawner's own height is recorded, so the column still has
      // a value in every row.
      row.push_back(active ? shown->transform().Position().y : position.y);
    } else if (auto* ice = dynamic_cast<Ice*>(o)) {
      // 0.5 from the touch until it gives way, 1 once it no longer holds anyone up.
      const auto* collider = o->gameObject().GetComponent<platform::Collider2D>();
      // Being inactive, having no collider or having a disabled one all count as given way.
      const bool gone = !o->gameObject().ActiveInHierarchy() || collider == nullptr || !collider->Enabled();
      // The test for gone comes first, so an ice block that was touched and has given way reads 1
      // and not 0.5.
      row.push_back(gone ? 1.0 : ice->isActivion ? 0.5 : 0.0);
    }
  }
  // Times and rows grow together; row i belongs to time i, which the CSV and the chart rely on.
  times_.push_back(at);
  rows_.push_back(std::move(row));
}

void TimelineRecorder::WriteCsv(std::ostream& out) const {
  out << "time";
  for (const Channel& c : channels_) out << ',' << c.name;
  out << '\n';
  char text[32];
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    std::snprintf(text, sizeof text, "%.2f", times_[i]);
    out << text;
    for (const double v : rows_[i]) {
      // The comma is printed before each value, so no line ends in one: 1.23456 is written as
      // ",1.235".
      std::snprintf(text, sizeof text, ",%.3f", v);
      out << text;
    }
    out << '\n';
  }
}

}  // namespace tandem
