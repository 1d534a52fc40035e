/*
 * Feeds Tiled maps to the level reader and checks the level or the problem lines that come back.
 * Good fixtures pin how pixels, clockwise angles and object references become world units,
 * counter-clockwise angles and centres, and which settings and obstacle order result. Broken
 * fixtures pin the exact wording and order of the problems. The last part changes, cuts and
 * overloads map text, and the reader must answer each time with either a level or problems. The
 * suites Geometry and Obstacles read their fixture once and share the result, so their tests must
 * not change it.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "levelfile/PolygonCheck.h"
#include "levelfile/TestMaps.h"
#include "levelfile/TiledLevelReader.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

using nlohmann::json;
using platform::Vector2;
using test::LevelData;
using test::MapObject;
using test::MapWith;
using test::PixelX;
using test::PixelY;
using test::Property;

// In world units, or tiles. It leaves room for float rounding in turned shapes, yet is far below
// one pixel, which is 1/16 unit in the geometry map.
constexpr float kTolerance = 1e-4f;

// Compares both coordinates within kTolerance. The argument is evaluated once, into v_, and the
// do-while makes the macro a single statement that is safe after an if without braces. The text of
// the argument is added to a failure, since both checks print the name v_ alone.
#define EXPECT_VEC(actual, ex, ey)                  \
  do {                                              \
    const Vector2 v_ = (actual);                    \
    EXPECT_NEAR(v_.x, (ex), kTolerance) << #actual; \
    EXPECT_NEAR(v_.y, (ey), kTolerance) << #actual; \
  } while (false)

// Reads a fixture that must have no problems. A failure here is recorded but does not stop the
// caller, which then gets an empty level; the tests go on and fail at their own lookups instead of
// reading a missing value.
LevelDescription ReadGood(const std::string& fixture) {
  LevelReadResult result = TiledLevelReader::ReadFile(LevelData(fixture));
  std::string lines;
  for (const auto& problem : result.problems) lines += problem.ToString() + "\n";
  EXPECT_TRUE(result.problems.empty()) << lines;
  return result.level.value_or(LevelDescription{});
}

// Goes through text on purpose, so a map built in a test takes the same way through the parser as
// one from a file. The name map.tmj is the one that appears in the expected problem lines.
LevelReadResult ReadMap(const json& map) {
  return TiledLevelReader::ReadText(map.dump(), "map.tmj");
}

std::vector<std::string> Lines(const LevelReadResult& result) {
  std::vector<std::string> lines;
  for (const auto& problem : result.problems) lines.push_back(problem.ToString());
  return lines;
}

// Finds an object by its name in the map. For an unknown name the failure is recorded and a static
// empty object returned, so that the reference stays valid after the function ends. Otherwise it
// points into the level and lives as long as that does.
const LevelObjectDescription& Named(const LevelDescription& level, const std::string& name) {
  const auto found = std::ranges::find(level.objects, name, &LevelObjectDescription::name);
  if (found == level.objects.end()) {
    ADD_FAILURE() << "no object named " << name;
    static const LevelObjectDescription none;
    return none;
  }
  return *found;
}

// --- geometry: 20 x 10 tiles of 16 px, so world = (px / 16 - 10, 5 - py / 16) ---

class Geometry : public ::testing::Test {
 protected:
  // Called once before the first test of the suite. The level is held by pointer so that reading
  // happens inside the test run, where a problem in the fixture can be reported as a failure.
  static void SetUpTestSuite() { level_ = new LevelDescription(ReadGood("good/geometry.tmj")); }
  static void TearDownTestSuite() {
    delete level_;
    level_ = nullptr;
  }
  static const LevelDescription& Level() { return *level_; }

 private:
  static inline LevelDescription* level_ = nullptr;
};

TEST_F(Geometry, RectangleCentreAndSizeAreInTilesFromTheMapMiddle) {
  // By the formula above, pixel (0, 0) is world (-10, 5). A box 2 wide and 1 high hanging from
  // there has its centre at (-10 + 1, 5 - 0.5) = (-9, 4.5).
  const LevelShape& plain = Named(Level(), "plain").shape;
  EXPECT_EQ(plain.kind, LevelShape::Kind::Box);
  EXPECT_VEC(plain.centre, -9.0f, 4.5f);
  EXPECT_VEC(plain.size, 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(plain.angle, 0.0f);
}

TEST_F(Geometry, TurnedRectangleKeepsItsTopLeftCornerWhereTiledShowsIt) {
  // 4 x 2 units, anchored at world (0, 0), turned 90 degrees clockwise in Tiled: it now
  // hangs down 4 units and reaches 2 units to the left of its anchor.
  const LevelShape& turned = Named(Level(), "turned").shape;
  EXPECT_EQ(turned.kind, LevelShape::Kind::Box);
  EXPECT_FLOAT_EQ(turned.angle, -90.0f);
  // Unturned, the centre lies at (2, -1) from the anchor. A quarter turn clockwise takes (x, y) to
  // (y, -x), which gives (-1, -2).
  EXPECT_VEC(turned.centre, -1.0f, -2.0f);
  // Local corners are measured from the centre before turning. The top-left one, (-2, 1), turns to
  // (1, 2), and adding the centre (-1, -2) brings it back to the anchor at (0, 0).
  EXPECT_VEC(turned.ToWorld({-2.0f, 1.0f}), 0.0f, 0.0f);
  EXPECT_VEC(turned.ToWorld({2.0f, 1.0f}), 0.0f, -4.0f);
  EXPECT_VEC(turned.ToWorld({-2.0f, -1.0f}), -2.0f, 0.0f);
}

// Tiled anchors a tile object at its bottom-left corner but a rectangle at its top-left one. Half
// the height must therefore be added to the anchor's world y here, not taken away.
TEST_F(Geometry, TileObjectHangsFromItsBottomLeftCorner) {
  const LevelShape& sprite = Named(Level(), "sprite").shape;
  EXPECT_EQ(sprite.kind, LevelShape::Kind::Box);
  EXPECT_VEC(sprite.centre, 1.0f, 1.0f);
}

TEST_F(Geometry, RoundEllipseIsACircleOtherwiseAnOctagon) {
  const LevelShape& ball = Named(Level(), "ball").shape;
  EXPECT_EQ(ball.kind, LevelShape::Kind::Circle);
  EXPECT_VEC(ball.centre, -8.0f, 3.0f);
  EXPECT_FLOAT_EQ(ball.radius, 1.0f);

  // The half axes are 2 and 1, and vertex k lies at (2 cos 45k, sin 45k) degrees from the centre.
  // Vertex 1 is thus (1.414, 0.707), and vertex 6, at 270 degrees, is (0, -1). The order runs
  // counter-clockwise.
  const LevelShape& egg = Named(Level(), "egg").shape;
  ASSERT_EQ(egg.kind, LevelShape::Kind::Polygon);
  EXPECT_VEC(egg.centre, -8.0f, 0.0f);
  ASSERT_EQ(egg.vertices.size(), 8u);
  EXPECT_VEC(egg.vertices[0], 2.0f, 0.0f);
  EXPECT_VEC(egg.vertices[1], std::numbers::sqrt2_v<float>, std::numbers::sqrt2_v<float> / 2);
  EXPECT_VEC(egg.vertices[2], 0.0f, 1.0f);
  EXPECT_VEC(egg.vertices[6], 0.0f, -1.0f);
}

TEST_F(Geometry, PolygonIsCentredOnItsCentroidWithYFlipped) {
  // Tiled points (0,0) (48,0) (0,-48) px from world (0, -5): a right triangle pointing up.
  const LevelShape& wedge = Named(Level(), "wedge").shape;
  ASSERT_EQ(wedge.kind, LevelShape::Kind::Polygon);
  // At 16 pixels a unit, the corners are (0, -5), (3, -5) and (0, -2) in the world. Their mean is
  // (1, -4), and the vertices are stored relative to it: (0, -5) becomes (-1, -1).
  EXPECT_VEC(wedge.centre, 1.0f, -4.0f);
  ASSERT_EQ(wedge.vertices.size(), 3u);
  EXPECT_VEC(wedge.vertices[0], -1.0f, -1.0f);
  EXPECT_VEC(wedge.vertices[1], 2.0f, -1.0f);
  EXPECT_VEC(wedge.vertices[2], -1.0f, 2.0f);
}

TEST_F(Geometry, TurnedClockwisePolygonComesOutCounterClockwiseInWorldPlace) {
  // The same triangle listed the other way round and turned 90 degrees clockwise about
  // its origin: up becomes right, right becomes down.
  const LevelShape& ramp = Named(Level(), "ramp").shape;
  ASSERT_EQ(ramp.kind, LevelShape::Kind::Polygon);
  EXPECT_FLOAT_EQ(ramp.angle, -90.0f);
  // A positive area means counter-clockwise order. Flipping y reverses the order of the points in
  // the file, so the reader has to settle the direction for either way of drawing.
  EXPECT_GT(PolygonCheck::SignedArea(ramp.vertices), 0.0);
  std::vector<std::pair<float, float>> world;
  // Compared in the world, because the stored vertices depend on the centre and the angle.
  // Rounding to thousandths lets the pairs be compared exactly, and the unordered match leaves
  // open at which corner the list starts.
  for (const Vector2 v : ramp.vertices) {
    const Vector2 w = ramp.ToWorld(v);
    world.emplace_back(std::round(w.x * 1000) / 1000, std::round(w.y * 1000) / 1000);
  }
  EXPECT_THAT(world, ::testing::UnorderedElementsAre(std::pair{0.0f, -5.0f}, std::pair{3.0f, -5.0f},
                                                     std::pair{0.0f, -8.0f}));
}

TEST_F(Geometry, LayerOffsetsAddUpThroughGroups) {
  // The map's top edge is at y = 5, so a centre at y = 6 lies above it. Losing the offset of a
  // group or layer on the way down would move the object.
  EXPECT_VEC(Named(Level(), "target").shape.centre, -8.0f, 6.0f);
}

TEST_F(Geometry, SpawnPointsAreObjectCentres) {
  EXPECT_VEC(Level().spawnCharacter1, -7.5f, -3.5f);
  EXPECT_VEC(Level().spawnCharacter2, -7.0f, -4.0f);
  EXPECT_VEC(Level().spawnDoor, 6.0f, -4.0f);
}

TEST_F(Geometry, ObjectsComeInFileOrderAndTileAndImageLayersAreIgnored) {
  std::vector<int> ids;
  for (const auto& object : Level().objects) ids.push_back(object.id);
  // The order matters beyond this test: without an obstacles property, the obstacle list follows
  // the order of the objects.
  EXPECT_THAT(ids, ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_TRUE(Level().obstacles.empty());
}

// Tiled turns a rectangle clockwise about its top-left corner. Whatever the angle, that
// corner and the top-right corner must land where Tiled draws them.
class RectangleRotation : public ::testing::TestWithParam<double> {};

// Builds a 4 x 2 box with its top-left corner at (3, 2) and works out the other end of its top
// edge independently of the reader. At 90 degrees clockwise, that end is at (3 + 4 * 0, 2 - 4 * 1)
// = (3, -2).
TEST_P(RectangleRotation, CornersStayWhereTiledDrawsThem) {
  const double rotation = GetParam();
  json box = MapObject(5, "Ground", PixelX(3), PixelY(2), 4 * 32, 2 * 32);
  box["rotation"] = rotation;
  const LevelReadResult result = ReadMap(MapWith(json::array({box})));
  ASSERT_TRUE(result.level) << ::testing::PrintToString(Lines(result));
  const LevelShape& shape = result.level->FindObject(5)->shape;
  // The sign alone changes, with no wrapping to a full turn: 359.5 must come out as -359.5 and -45
  // as 45.
  EXPECT_FLOAT_EQ(shape.angle, static_cast<float>(-rotation));
  const double radians = rotation * std::numbers::pi / 180.0;
  EXPECT_VEC(shape.ToWorld({-2.0f, 1.0f}), 3.0f, 2.0f);
  EXPECT_VEC(shape.ToWorld({2.0f, 1.0f}), static_cast<float>(3.0 + 4.0 * std::cos(radians)),
             static_cast<float>(2.0 - 4.0 * std::sin(radians)));
}

// Covers no turn, quarter turns, where sine or cosine vanishes, oblique angles, a negative angle
// and one just short of a full turn.
INSTANTIATE_TEST_SUITE_P(Angles, RectangleRotation,
                         ::testing::Values(0.0, 30.0, 90.0, 180.0, 270.0, -45.0, 359.5));

// --- obstacles ---

class Obstacles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { level_ = new LevelDescription(ReadGood("good/obstacles.tmj")); }
  static void TearDownTestSuite() {
    delete level_;
    level_ = nullptr;
  }
  static const LevelDescription& Level() { return *level_; }

  // Fetches the settings of one object as the type its kind should have. An unknown id or another
  // type in the variant is recorded as a failure and answered with default settings. Those are
  // static, one per type, so the returned reference stays valid.
  template <typename Settings>
  static const Settings& SettingsOf(int id) {
    const LevelObjectDescription* object = Level().FindObject(id);
    static const Settings none{};
    if (object == nullptr) {
      ADD_FAILURE() << "no object " << id;
      return none;
    }
    const auto* settings = std::get_if<Settings>(&object->settings);
    if (settings == nullptr) {
      ADD_FAILURE() << "object " << id << " has other settings";
      return none;
    }
    return *settings;
  }

 private:
  static inline LevelDescription* level_ = nullptr;
};

// An empty expected tag means the object must carry none. Tags and kinds are separate things: a
// Fire and an AngryPig share the tag Barrier with the kind of that name.
TEST_F(Obstacles, KindsAndTags) {
  struct Expected {
    int id;
    LevelObjectKind kind;
    const char* tag;
  };
  const Expected expected[] = {
      {1, LevelObjectKind::Ground, ""},
      {5, LevelObjectKind::Portal, "Portal"},
      {6, LevelObjectKind::HoleIn, "HoleIn"},
      {7, LevelObjectKind::HoleOut, ""},
      {8, LevelObjectKind::Key, "Key"},
      {9, LevelObjectKind::Point, ""},
      {10, LevelObjectKind::Cage, "Cage"},
      {11, LevelObjectKind::Plant, "Barrier"},  // its tag property; a plant is untagged
      {12, LevelObjectKind::Fire, "Barrier"},
      {13, LevelObjectKind::AngryPig, "Barrier"},
      {14, LevelObjectKind::Ice, "Trap"},
      {15, LevelObjectKind::PlatformMove, ""},
      {16, LevelObjectKind::PlatformRotate, ""},
      {17, LevelObjectKind::PlatformSpawn, ""},
      {18, LevelObjectKind::Decoration, ""},
      {19, LevelObjectKind::Barrier, "Barrier"},
  };
  for (const Expected& e : expected) {
    const LevelObjectDescription* object = Level().FindObject(e.id);
    // Stops the test at an unknown id, since the next lines go through the pointer.
    ASSERT_NE(object, nullptr) << e.id;
    EXPECT_EQ(object->kind, e.kind) << e.id;
    EXPECT_EQ(object->tag, e.tag) << e.id;
  }
}

TEST_F(Obstacles, ContactObstacleSettingsResolveReferencesToCentres) {
  EXPECT_TRUE(SettingsOf<PortalSettings>(5).isLeft);
  // The id of the target is kept next to its resolved place, so both must agree: object 7 has its
  // centre at (10, 5).
  EXPECT_EQ(SettingsOf<HoleSettings>(6).holeOut, 7);
  EXPECT_VEC(SettingsOf<HoleSettings>(6).holeOutPosition, 10.0f, 5.0f);

  const auto& key = SettingsOf<KeySettings>(8);
  EXPECT_TRUE(key.canFall);
  EXPECT_VEC(key.targetPosition, 0.0f, -8.0f);
  EXPECT_VEC(key.startPosition, 0.5f, 9.5f);  // not given: the key's own centre
  EXPECT_FLOAT_EQ(key.duration, 0.5f);

  EXPECT_TRUE(SettingsOf<CageSettings>(10).isPlayer1);
  // A plant has no settings of its own, which the variant shows as monostate rather than as an
  // empty struct.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Level().FindObject(11)->settings));
}

TEST_F(Obstacles, TimedAndMovingSettingsWithTheirDefaults) {
  const auto& fire = SettingsOf<FireSettings>(12);
  EXPECT_FLOAT_EQ(fire.delayOn, 1.0f);
  EXPECT_FLOAT_EQ(fire.delayOff, 2.0f);  // an int property is taken for a float
  EXPECT_FALSE(fire.startOn);

  const auto& pig = SettingsOf<AngryPigSettings>(13);
  EXPECT_VEC(pig.startPos, 10.0f, 5.0f);
  EXPECT_VEC(pig.endPos, 0.0f, -8.0f);
  EXPECT_FLOAT_EQ(pig.duration, 0.02f);

  const auto& lift = SettingsOf<PlatformMoveSettings>(15);
  EXPECT_VEC(lift.startPos, -16.5f, -2.5f);
  EXPECT_VEC(lift.endPos, 0.0f, -8.0f);
  EXPECT_FLOAT_EQ(lift.duration, 0.1f);
  EXPECT_TRUE(lift.canRotate);

  // Tiled's 30 degrees clockwise to 90 clockwise, as counter-clockwise world angles.
  const auto& wheel = SettingsOf<PlatformRotateSettings>(16);
  EXPECT_FLOAT_EQ(wheel.startRotate, -30.0f);
  // The start angle comes from the drawn shape, so the two must agree, including the changed sign.
  EXPECT_FLOAT_EQ(wheel.startRotate, Level().FindObject(16)->shape.angle);
  EXPECT_FLOAT_EQ(wheel.endRotate, -90.0f);
  EXPECT_FLOAT_EQ(wheel.duration, 0.02f);

  EXPECT_TRUE(std::holds_alternative<std::monostate>(Level().FindObject(14)->settings));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Level().FindObject(17)->settings));
}

TEST_F(Obstacles, DefaultListHoldsEveryObstacleInLayerAndObjectOrder) {
  // The gaps are deliberate. Ground (1), HoleOut (7), Point (9), Decoration (18) and Barrier (19)
  // are read as objects but are not obstacles, so they are missing here.
  EXPECT_THAT(Level().obstacles,
              ::testing::ElementsAre(5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 20));
}

TEST(ObstacleDefaults, KeyWithoutPropertiesStaysPut) {
  const LevelReadResult result =
      ReadMap(MapWith(json::array({MapObject(5, "Key", PixelX(1), PixelY(2), 32, 32)})));
  ASSERT_TRUE(result.level) << ::testing::PrintToString(Lines(result));
  const auto& key = std::get<KeySettings>(result.level->FindObject(5)->settings);
  EXPECT_FALSE(key.canFall);
  // The 1 x 1 box has its top-left corner at (1, 2), so its centre is (1.5, 1.5). Start and target
  // both fall back to it, and a key without properties has nowhere to go.
  EXPECT_VEC(key.targetPosition, 1.5f, 1.5f);
  EXPECT_VEC(key.startPosition, 1.5f, 1.5f);
  EXPECT_FLOAT_EQ(key.duration, 0.0f);
}

TEST(ObstacleDefaults, PlatformMoveDurationAndRotation) {
  json lift = MapObject(5, "PlatformMove", PixelX(0), PixelY(0), 64, 32);
  // Object 2 is the first spawn point in the standard map, at (-6, -8). A point object can be a
  // target too, and having no size, its centre is its position.
  lift["properties"] = json::array({Property("endPos", "object", 2)});
  const LevelReadResult result = ReadMap(MapWith(json::array({lift})));
  ASSERT_TRUE(result.level) << ::testing::PrintToString(Lines(result));
  const auto& move = std::get<PlatformMoveSettings>(result.level->FindObject(5)->settings);
  EXPECT_FLOAT_EQ(move.duration, 0.02f);
  EXPECT_FALSE(move.canRotate);
  // The start is not given, so it is the lift's own centre: 2 x 1 units hanging from (0, 0) gives
  // (1, -0.5).
  EXPECT_VEC(move.startPos, 1.0f, -0.5f);
  EXPECT_VEC(move.endPos, -6.0f, -8.0f);
}

// The text of the obstacles property and the list of ids it must give.
struct OverrideCase {
  const char* property;
  std::vector<int> obstacles;
};

class ObstacleOverride : public ::testing::TestWithParam<OverrideCase> {};

// The property is swapped in the fixture's text before parsing. The ids are taken as written:
// order and repeats are kept, and an obstacle that is not named is left out.
TEST_P(ObstacleOverride, ReplacesTheDefaultListExactly) {
  // The fixture lists "7, 5, 5": the fire, then the first ice twice, the second ice never.
  std::string text = test::ReadText(LevelData("good/obstacle-override.tmj"));
  const std::string listed = "\"7, 5, 5\"";
  const auto at = text.find(listed);
  // Stops the test if the fixture no longer holds this text, since there would be nothing to
  // replace.
  ASSERT_NE(at, std::string::npos);
  // Dumping the value as JSON adds the quotes and any escapes, so the text stays valid whatever
  // the case holds.
  text.replace(at, listed.size(), json(GetParam().property).dump());
  const LevelReadResult result = TiledLevelReader::ReadText(text, "obstacle-override.tmj");
  ASSERT_TRUE(result.level) << ::testing::PrintToString(Lines(result));
  EXPECT_EQ(result.level->obstacles, GetParam().obstacles);
  // The settings of the fire are read whether or not the list names it; the cases with an empty
  // list and with 5 and 6 absent rely on that.
  EXPECT_TRUE(std::get<FireSettings>(result.level->FindObject(7)->settings).startOn);
}

// An empty or blank property means no obstacles at all, unlike a missing one, which means every
// obstacle in file order. Blanks around the numbers are allowed.
INSTANTIATE_TEST_SUITE_P(Lists, ObstacleOverride,
                         ::testing::Values(OverrideCase{"7, 5, 5", {7, 5, 5}}, OverrideCase{"", {}},
                                           OverrideCase{"  ", {}}, OverrideCase{"6,7", {6, 7}},
                                           OverrideCase{" 5 ,6 , 7 ", {5, 6, 7}}));

// --- spawn points must be on the one screen the level shows ---

struct SpawnCase {
  double x;
  double y;
  bool onScreen;
};

class SpawnBounds : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnBounds, DoorMustBeOnTheScreen) {
  json map = MapWith();
  // MapWith puts the floor first and then the two characters' spawn points and the door, so index
  // 3 is the door, object 4. The reference changes the map in place.
  json& door = map["layers"][0]["objects"][3];
  door["x"] = PixelX(GetParam().x);
  door["y"] = PixelY(GetParam().y);
  const LevelReadResult result = ReadMap(map);
  EXPECT_EQ(result.level.has_value(), GetParam().onScreen)
      << ::testing::PrintToString(Lines(result));
}

INSTANTIATE_TEST_SUITE_P(Edges, SpawnBounds,
                         ::testing::Values(SpawnCase{23.11, 0, true}, SpawnCase{-23.11, 13, true},
                                           SpawnCase{0, -13, true}, SpawnCase{23.2, 0, false},
                                           SpawnCase{0, 13.01, false},
                                           SpawnCase{-30, -13.5, false}));

// --- broken maps: each fixture and the exact lines it must produce ---

struct BrokenCase {
  const char* file;
  std::vector<std::string> lines;
};

// GoogleTest finds this by its argument type and uses it to print a parameter. Without it, a
// failure would show the bytes of the struct instead of the fixture's name.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.file; }

// The kinds in the order the reader prints them. A new kind has to be added here too, or the cases
// about unknown and missing kinds fail.
const std::string kKinds =
    "Ground, Barrier, Portal, HoleIn, HoleOut, Key, Cage, Plant, Fire, AngryPig, Ice, "
    "PlatformMove, PlatformRotate, PlatformSpawn, SpawnCharacter1, SpawnCharacter2, SpawnDoor, "
    "Point, Decoration";

// Built on the first call and then shared by the parameterised test and by the check that no
// fixture is left out. A new broken fixture needs an entry here.
const std::vector<BrokenCase>& BrokenCases() {
  static const std::vector<BrokenCase> cases = {
      {"malformed-json",
       {"error malformed-json.tmj: malformed JSON at line 4, column 9: syntax error while "
        "parsing object - unexpected string literal; expected '}'"}},
      {"number-overflow",
       {"error number-overflow.tmj: malformed JSON: number overflow parsing '1e400'"}},
      {"top-level-array",
       {"error top-level-array.tmj: not a Tiled map: the top level is not a JSON object"}},
      {"not-a-map", {"error not-a-map.tmj: not a Tiled map: its type is \"tileset\", not \"map\""}},
      {"isometric",
       {"error isometric.tmj: orientation \"isometric\" is not supported; maps must be "
        "orthogonal"}},
      {"infinite",
       {"error infinite.tmj: infinite maps are not supported; untick Infinite in the map"}},
      {"non-square-tiles",
       {"error non-square-tiles.tmj: tiles are not square: tilewidth 32, tileheight 16"}},
      {"map-too-wide",
       {"error map-too-wide.tmj: width must be a whole number of tiles from 1 to 2000"}},
      {"layers-missing", {"error layers-missing.tmj: layers missing"}},
      {"objects-not-a-list",
       {"error objects-not-a-list.tmj: layer \"Objects\": objects is not a list",
        "error objects-not-a-list.tmj: no SpawnCharacter1 object",
        "error objects-not-a-list.tmj: no SpawnCharacter2 object",
        "error objects-not-a-list.tmj: no SpawnDoor object"}},
      {"unknown-map-property",
       {"error unknown-map-property.tmj: unknown property background; the map takes obstacles, offGrid, offGridReason, "
        "shortcutsAllowed, shortcutsReason, terrain, unsolved"}},
      {"unknown-kind",
       {"error unknown-kind.tmj: object 5 \"wall\": unknown kind \"Wall\"; kinds are " + kKinds}},
      {"no-kind", {"error no-kind.tmj: object 5: no kind; set its Class to one of " + kKinds}},
      {"duplicate-id",
       {"error duplicate-id.tmj: object 1 \"spikes\": another object has the same id"}},
      {"template",
       {"error template.tmj: object 1 \"floor\": object templates are not supported; detach it "
        "from its template"}},
      {"cage-missing-isplayer1",
       {"error cage-missing-isplayer1.tmj: object 12 \"cage\": property isPlayer1 missing"}},
      {"cage-isplayer1-string",
       {"error cage-isplayer1-string.tmj: object 12 \"cage\": property isPlayer1 must be a "
        "bool, not a string"}},
      {"portal-missing-isleft",
       {"error portal-missing-isleft.tmj: object 5 \"left\": property isLeft missing"}},
      {"hole-missing-target",
       {"error hole-missing-target.tmj: object 5 \"hole\": property holeOut refers to object "
        "42, which does not exist"}},
      {"hole-wrong-target",
       {"error hole-wrong-target.tmj: object 5 \"hole\": property holeOut must refer to a "
        "HoleOut or Point object, not to a Ground (object 1)"}},
      {"key-fall-without-target",
       {"error key-fall-without-target.tmj: object 5 \"key\": property targetPosition "
        "missing; a key with canFall needs it"}},
      {"fire-zero-delay",
       {"error fire-zero-delay.tmj: object 5 \"fire\": property delayOn must be greater than 0 "
        "(is 0)"}},
      {"fire-missing-delay",
       {"error fire-missing-delay.tmj: object 5 \"fire\": property delayOff missing"}},
      {"negative-duration",
       {"error negative-duration.tmj: object 5 \"lift\": property duration must not be "
        "negative (is -0.5)"}},
      {"platform-without-end",
       {"error platform-without-end.tmj: object 5 \"lift\": property endPos missing"}},
      {"empty-object-reference",
       {"error empty-object-reference.tmj: object 5 \"pig\": property endPos missing"}},
      {"rotate-too-far",
       {"error rotate-too-far.tmj: object 5 \"wheel\": property endRotate is 100000 degrees; "
        "the limit is 3600"}},
      {"unknown-property",
       {"error unknown-property.tmj: object 5 \"key\": unknown property canfall; Key takes "
        "canFall, targetPosition, startPosition, duration, tag"}},
      {"duplicate-property",
       {"error duplicate-property.tmj: object 12 \"cage\": property isPlayer1 is given twice"}},
      {"tag-not-a-string",
       {"error tag-not-a-string.tmj: object 5 \"spikes\": property tag must be a string, not "
        "an int"}},
      {"no-spawn-door", {"error no-spawn-door.tmj: no SpawnDoor object"}},
      {"two-spawn-character1",
       {"error two-spawn-character1.tmj: object 5 \"again\": a second SpawnCharacter1; the "
        "first is object 2"}},
      {"spawn-off-screen",
       {"error spawn-off-screen.tmj: object 4 \"door\": SpawnDoor at (24, -8) is off the "
        "screen; keep it within |x| <= 23.1111 and |y| <= 13"}},
      {"far-away",
       {"error far-away.tmj: object 5 \"far\": x lies 1200 units from the middle of the map; "
        "the limit is 1000"}},
      {"x-not-a-number", {"error x-not-a-number.tmj: object 1 \"floor\": x is not a number"}},
      {"zero-width",
       {"error zero-width.tmj: object 5 \"sliver\": width is 0 units; a body needs at least "
        "0.005"}},
      {"too-large",
       {"error too-large.tmj: object 5 \"huge\": width is 1001 units; the limit is 1000"}},
      {"rotation-absurd",
       {"error rotation-absurd.tmj: object 5 \"spun\": rotation is 1e+06 degrees; the limit is "
        "3600"}},
      {"point-ground",
       {"error point-ground.tmj: object 5 \"dot\": a body needs a rectangle, ellipse or "
        "polygon, not a point"}},
      {"polyline",
       {"error polyline.tmj: object 1 \"floor\": polylines are not supported; draw a polygon"}},
      {"polygon-nine-vertices",
       {"error polygon-nine-vertices.tmj: object 5 \"round\": polygon has 9 vertices; Box2D "
        "takes 3 to 8"}},
      {"polygon-two-vertices",
       {"error polygon-two-vertices.tmj: object 5 \"line\": polygon has 2 vertices; Box2D "
        "takes 3 to 8"}},
      {"polygon-concave", {"error polygon-concave.tmj: object 5 \"dent\": polygon is not convex"}},
      {"polygon-flat", {"error polygon-flat.tmj: object 5 \"flat\": polygon has no area"}},
      {"polygon-short-edge",
       {"error polygon-short-edge.tmj: object 5 \"tiny\": polygon edge from vertex 2 to 3 is "
        "shorter than 0.005 units"}},
      {"thin-ellipse",
       {"error thin-ellipse.tmj: object 5 \"wire\": ellipse is too small or thin to become an "
        "8-sided polygon"}},
      {"obstacles-not-an-obstacle",
       {"error obstacles-not-an-obstacle.tmj: property obstacles: object 1 \"floor\" is a "
        "Ground, not an obstacle"}},
      {"obstacles-missing-object",
       {"error obstacles-missing-object.tmj: property obstacles: there is no object 99"}},
      {"obstacles-syntax",
       {"error obstacles-syntax.tmj: property obstacles: \"5, x\" is not a list of object ids "
        "separated by commas"}},
      {"obstacles-not-a-string",
       {"error obstacles-not-a-string.tmj: property obstacles must be a string, not an int"}},
      // Every problem is reported, each object's together and in file order.
      {"many-problems",
       {"error many-problems.tmj: object 12 \"cage\": property isPlayer1 missing",
        "error many-problems.tmj: object 13: unknown kind \"Wall\"; kinds are " + kKinds,
        "error many-problems.tmj: object 14 \"dent\": polygon is not convex",
        "error many-problems.tmj: no SpawnCharacter2 object"}},
  };
  return cases;
}

class BrokenMap : public ::testing::TestWithParam<BrokenCase> {};

// The lines must match in number, order and wording, so a follow-up problem caused by the first
// one fails the test as well as a missing one. A map with problems must not give a level.
TEST_P(BrokenMap, ReportsExactlyItsProblemsAndNoLevel) {
  const LevelReadResult result =
      TiledLevelReader::ReadFile(LevelData(std::string("broken/") + GetParam().file + ".tmj"));
  EXPECT_THAT(Lines(result), ::testing::ElementsAreArray(GetParam().lines));
  EXPECT_FALSE(result.level.has_value());
}

// GoogleTest takes only letters, digits and underscores in these names, so the hyphens are
// replaced: fire-zero-delay runs as fire_zero_delay. Two files that differ just in that character
// would clash.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenMap, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& param) {
                           std::string name = param.param.file;
                           std::ranges::replace(name, '-', '_');
                           return name;
                         });

// Looks from the folder to the list, so that a fixture nobody expects anything of is noticed. The
// other direction needs no test here: a listed case without a file fails in BrokenMap, as its line
// would be about opening the file.
TEST(BrokenMaps, EveryFixtureHasItsExpectedLines) {
  std::set<std::string> listed;
  for (const auto& c : BrokenCases()) listed.insert(std::string(c.file) + ".tmj");
  for (const auto& entry : std::filesystem::directory_iterator(LevelData("broken"))) {
    EXPECT_TRUE(listed.contains(entry.path().filename().string())) << entry.path();
  }
}

TEST(BrokenMaps, ProblemsCarryTheObjectAndField) {
  const LevelReadResult result =
      TiledLevelReader::ReadFile(LevelData("broken/cage-isplayer1-string.tmj"));
  ASSERT_EQ(result.problems.size(), 1u);
  // The parts are kept apart from the text, so code can tell which object and property a problem
  // is about without taking the printed line to pieces.
  EXPECT_EQ(result.problems[0].fileName, "cage-isplayer1-string.tmj");
  EXPECT_EQ(result.problems[0].objectId, 12);
  EXPECT_EQ(result.problems[0].objectName, "cage");
  EXPECT_EQ(result.problems[0].field, "isPlayer1");
}

TEST(BrokenMaps, MissingFileIsAProblemOfTheMap) {
  // Fault pinned: "cannot open the file" named neither the path nor the reason.
  const auto path = LevelData("no/level-99.tmj");
  const LevelReadResult result = TiledLevelReader::ReadFile(path);
  EXPECT_THAT(Lines(result), ::testing::ElementsAre("error level-99.tmj: cannot open the file " + path.string() +
                                                    ": No such file or directory"));
}

TEST(BrokenMaps, FifoAndFolderAreRefusedWithoutWaiting) {
  // Fault pinned: --check-levels on a FIFO hung in the open, waiting for a writer.
  const testing::TempFolder folder;
  const auto fifo = folder.Path() / "level-01.tmj";
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would never return and
  // the test would hang rather than fail.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& [path, what] : {std::pair{fifo, "a FIFO"}, std::pair{folder.Path(), "a folder"}}) {
    const LevelReadResult result = TiledLevelReader::ReadFile(path);
    EXPECT_THAT(Lines(result), ::testing::ElementsAre("error " + path.filename().string() + ": cannot open the file " +
                                                      path.string() + ": it is " + what + ", not a regular file"));
  }
}

// --- nothing a map file holds may crash the reader or slip through half-read ---

void ExpectLevelOrProblems(const std::string& text, const std::string& what) {
  LevelReadResult result;
  ASSERT_NO_THROW(result = TiledLevelReader::ReadText(text, "fuzz.tmj")) << what;
  EXPECT_NE(result.level.has_value(), !result.problems.empty()) << what;
}

// Appends a pointer to the node itself and then to everything below it, parents before children.
// The list therefore holds the whole document, containers and single values alike, starting with
// the empty pointer for the root.
void CollectPointers(const json& node, const json::json_pointer& at,
                     std::vector<json::json_pointer>& into) {
  into.push_back(at);
  if (node.is_object()) {
    for (const auto& [key, child] : node.items()) CollectPointers(child, at / key, into);
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) CollectPointers(node[i], at / i, into);
  }
}

/// The property test below in this many parts, so that no single test holds up a parallel
/// run; together they try every replacement at every place; 8.
constexpr int kReplacementShards = 8;

class EveryValueReplaced : public ::testing::TestWithParam<int> {};

// Each part starts at its own number and steps by the number of parts: part 3 takes pointers 3,
// 11, 19 and so on. No pointer is tried twice and none is skipped.
TEST_P(EveryValueReplaced, ByEveryOtherJsonType) {
  const json original = json::parse(test::ReadText(LevelData("good/obstacles.tmj")));
  // One or more values of each JSON type, among them a negative number and 1e30, which is far
  // beyond any integer type and would go wrong in an unchecked conversion.
  const json replacements[] = {nullptr, "text", -1, 1e30, true, json::array(), json::object()};
  std::vector<json::json_pointer> pointers;
  CollectPointers(original, json::json_pointer(), pointers);
  int tried = 0;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < pointers.size(); i += kReplacementShards) {
    for (const json& replacement : replacements) {
      // A fresh copy for each try, so that one change is tested at a time and a problem left by an
      // earlier one cannot hide what this one does.
      json mutated = original;
      mutated[pointers[i]] = replacement;
      ExpectLevelOrProblems(mutated.dump(), pointers[i].to_string() + " = " + replacement.dump());
      ++tried;
    }
  }
  // Guards against a fixture so small that the test proves little. With 7 replacements a place, a
  // part must cover at least 18 places: 18 * 7 * 8 = 1008.
  EXPECT_GT(tried * kReplacementShards, 1000);
}

INSTANTIATE_TEST_SUITE_P(Robustness, EveryValueReplaced, ::testing::Range(0, kReplacementShards));

// Cuts the text at every seventh length, starting with nothing at all. The longest cut still lacks
// two characters, so the closing brace is gone even if the file ends with a line break. No part of
// a cut map may be taken as a level.
TEST(Robustness, EveryTruncationIsMalformedJson) {
  const std::string text = test::ReadText(LevelData("good/obstacle-override.tmj"));
  for (std::size_t length = 0; length + 1 < text.size(); length += 7) {
    const LevelReadResult result = TiledLevelReader::ReadText(text.substr(0, length), "cut.tmj");
    ASSERT_EQ(result.problems.size(), 1u) << length;
    EXPECT_THAT(result.problems[0].text, ::testing::StartsWith("malformed JSON")) << length;
  }
}

TEST(Robustness, BinaryGarbageGivesAPrintableMessage) {
  // The first two bytes can never occur in UTF-8 and the last is a control character, so quoting
  // the input unchanged in the message would spoil a terminal or a log.
  const LevelReadResult result = TiledLevelReader::ReadText("\xff\xfe{\x01", "garbage.tmj");
  ASSERT_EQ(result.problems.size(), 1u);
  const std::string line = result.problems[0].ToString();
  // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where it
  // is unsigned, they fail the second.
  EXPECT_TRUE(std::ranges::all_of(line, [](char c) { return c >= 0x20 && c < 0x7f; })) << line;
}

TEST(Robustness, DeeplyNestedGroupsAreRefused) {
  json map = MapWith();
  json layer = map["layers"][0];
  // Past the group limit but within the JSON nesting limit, so the group rule speaks.
  for (int depth = 0; depth < 40; ++depth) {
    // Each pass wraps the layer in one more group, which adds two levels of JSON, an object and a
    // list. Forty groups make 80 levels, which leaves room below the limit of 128.
    layer = {{"id", depth + 2}, {"name", "g"}, {"type", "group"}, {"layers", json::array({layer})}};
  }
  map["layers"] = json::array({layer});
  const LevelReadResult result = ReadMap(map);
  EXPECT_THAT(Lines(result),
              ::testing::Contains("error map.tmj: layer groups are nested deeper than 32"));
}

TEST(Robustness, DeepNestingIsAProblemWhereverItSits) {
  // Fault pinned: 100,000 nested arrays in a quoted value overflowed the stack while the
  // message was written.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string valid = MapWith().dump();
  // Swaps the first occurrence in a copy of the valid text. The searched pieces rely on how the
  // library writes JSON: without blanks and with the keys in alphabetical order.
  const auto replaced = [&valid](const std::string& what, const std::string& with) {
    std::string text = valid;
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return text.replace(at, what.size(), with);
  };
  // Three places are values the reader looks at, and the last is a key it has no use for. All must
  // give the same single line, so the depth is checked before any value is judged or quoted.
  const std::string cases[] = {
      replaced("\"type\":\"map\"", "\"type\":" + deep),
      replaced("\"orientation\":\"orthogonal\"", "\"orientation\":" + deep),
      replaced("\"type\":\"objectgroup\"", "\"type\":" + deep),
      replaced("\"x\":0,\"y\":0}", "\"x\":0,\"y\":0,\"extra\":" + deep + "}"),
  };
  for (const std::string& text : cases) {
    EXPECT_THAT(Lines(TiledLevelReader::ReadText(text, "deep.tmj")),
                ::testing::ElementsAre("error deep.tmj: malformed JSON: values are nested deeper than 128 levels"));
  }
}

TEST(Robustness, AQuotedValueIsShortened) {
  json map = MapWith();
  map["orientation"] = json::array();
  // Written out in full, this list would take tens of thousands of characters.
  for (int i = 0; i < 10000; ++i) map["orientation"].push_back(i);
  const auto lines = Lines(ReadMap(map));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("orientation [0,1,2,3,"));
  // The bound covers the whole line, with the file name and the advice around the quoted value.
  EXPECT_LT(lines[0].size(), 200u);
}

TEST(Robustness, ObjectCountHasALimit) {
  // Fault pinned: 100,000 objects passed the check and the level took 49 s to start.
  json map = MapWith();
  json& objects = map["layers"][0]["objects"];
  // Starts after the four objects the map already has, and the ids go on from 5, so no id is used
  // twice and the map holds exactly the permitted number.
  for (std::size_t i = objects.size(); i < TiledLevelReader::kMaxObjects; ++i) {
    objects.push_back(MapObject(static_cast<int>(i) + 1, "Point", PixelX(0), PixelY(0)));
    objects.back()["point"] = true;
  }
  const LevelReadResult atLimit = ReadMap(map);
  EXPECT_THAT(Lines(atLimit), ::testing::IsEmpty());
  // The floor and the spawn points count towards the limit like any other object.
  EXPECT_EQ(atLimit.level->objects.size(), TiledLevelReader::kMaxObjects);
  objects.push_back(objects.back());
  // The copy gets an id of its own; otherwise the map would also be wrong for a repeated id, and
  // the line about the count would not be tested alone.
  objects.back()["id"] = TiledLevelReader::kMaxObjects + 1;
  EXPECT_THAT(Lines(ReadMap(map)),
              ::testing::ElementsAre("error map.tmj: more than 20000 objects; a level may have at most 20000"));
}

}  // namespace
}  // namespace tandem
