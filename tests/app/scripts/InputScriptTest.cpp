/*
 * Parses input scripts from strings, from files and through a reader that serves them from memory,
 * and checks the steps, start settings and error messages that result. Parse and Load give an
 * empty result on failure and put the reason into the error string. Waits cut a script into
 * segments, and includes are expanded where they stand, so the order of Steps follows time within
 * a segment and not the order of the lines. Bounds on include depth, step count, text size and run
 * time keep a small script from asking for endless work.
 */
#include "app/scripts/InputScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <map>

#include "support/TempFolder.h"

namespace tandem {
namespace {

using Kind = InputScript::Step::Kind;

TEST(InputScript, ParsesEventsCommentsAndBlankLinesInTimeOrder) {
  std::string error;
  const auto script = InputScript::Parse(
      "# walk right, then jump\n"
      "0.50 right press\n"
      "\n"
      "1.2 jump press   # hold\n"
      "1.00 right release\n"
      "1.2 jump release\n",
      "s.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_TRUE(script->IsLevelScript());
  const auto& e = script->Events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].button, InputScript::Button::Right);
  EXPECT_DOUBLE_EQ(e[0].time.Value(), 0.5);
  EXPECT_EQ(e[1].line, 5);  // 1.00 comes before 1.2
  EXPECT_EQ(e[2].action, InputScript::Action::Press);
  EXPECT_EQ(e[3].action, InputScript::Action::Release);  // ties keep file order
}

TEST(InputScript, WaitsCutTheScriptIntoSegmentsSortedOnTheirOwn) {
  std::string error;
  // The two waits make three segments. The first is sorted to 0.2, 0.5 and the second to 1.0, 2.0,
  // while the tap at 0.3 stays last. A sort over the whole script would move it up between 0.2 and
  // 0.5, before the level is built.
  const auto script = InputScript::Parse(
      "0.5 home.play tap\n"
      "0.2 result.next tap-if-shown\n"
      "wait built 3\n"
      "2.0 jump press\n"
      "1.0 right press\n"
      "wait screen result 5\n"
      "0.3 result.next tap\n",
      "game.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_FALSE(script->IsLevelScript());
  // Events serves level scripts, as in the test above. With waits and screen buttons it is empty,
  // and the steps are read from Steps.
  EXPECT_TRUE(script->Events().empty());
  const auto& s = script->Steps();
  ASSERT_EQ(s.size(), 7u);
  EXPECT_EQ(s[0].target, "result.next");
  EXPECT_EQ(s[0].action, InputScript::Action::TapIfShown);
  EXPECT_EQ(s[1].target, "home.play");
  EXPECT_EQ(s[2].kind, Kind::WaitBuilt);
  EXPECT_EQ(s[2].level, 3);
  EXPECT_DOUBLE_EQ(s[2].timeout.Value(), InputScript::kDefaultTimeout.Value());
  EXPECT_EQ(s[3].target, "right");  // sorted inside its segment only
  EXPECT_EQ(s[4].target, "jump");
  EXPECT_EQ(s[5].kind, Kind::WaitScreen);
  EXPECT_EQ(s[5].target, "result");
  EXPECT_DOUBLE_EQ(s[5].timeout.Value(), 5.0);
  EXPECT_EQ(s[5].where, "script line 6");
}

TEST(InputScript, IncludePlaysAnotherScriptFromThatMomentRelativeToTheIncludingFile) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "solutions");
  std::filesystem::create_directories(folder.Path() / "plays");
  std::ofstream(folder.Path() / "solutions" / "level-03.txt") << "0.5 right press\n1.0 right release\n";
  std::ofstream(folder.Path() / "plays" / "run.txt") << "wait built 3\n"
                                                        "include ../solutions/level-03.txt\n"
                                                        "0.8 push press\n"
                                                        "2.0 jump press\n"
                                                        "include ../solutions/level-03.txt\n";
  std::string error;
  // The include paths start at the folder of run.txt, so ../solutions is found whatever the
  // working directory is. The first include follows a wait and counts from 0, giving 0.5 and 1.0,
  // with the push at 0.8 sorted between them. The second counts from 2.0 and gives 2.5 and 3.0.
  const auto script = InputScript::Load((folder.Path() / "plays" / "run.txt").string(), error);
  ASSERT_TRUE(script) << error;
  std::vector<std::pair<std::string, double>> got;
  for (const auto& step : script->Steps())
    if (step.kind == Kind::Input) got.emplace_back(step.target, step.time.Value());
  // The second include counts from the line before it, 2.0 s.
  const std::vector<std::pair<std::string, double>> want = {
      {"right", 0.5}, {"push", 0.8}, {"right", 1.0}, {"jump", 2.0}, {"right", 2.5}, {"right", 3.0}};
  EXPECT_EQ(got, want);
  // Step 0 is the wait, so step 1 is the first one that came from the included file.
  EXPECT_NE(script->Steps()[1].where.find("of "), std::string::npos);  // lines of an include name their file
}

// Fault pinned: a window run's seed is any 64-bit number, but a replay's seed line was
// read as a signed one, so every other recorded run could not be played again.
TEST(InputScript, AReplayTakesEverySeedAWindowRunCanDraw) {
  // The seeds are the smallest value, the first one a signed 64-bit number cannot hold
  // (9223372036854775808) and the largest (18446744073709551615). The number refused at the end is
  // one above the largest, so it must not wrap round to 0.
  for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
    std::string error;
    const auto script = InputScript::Parse("replay seed " + std::to_string(seed) + "\n", "replay.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->ReplayOf()->seed, seed);
  }
  std::string error;
  EXPECT_FALSE(InputScript::Parse("replay seed 18446744073709551616\n", "replay.txt", error)) << "past 64 bits";
}

TEST(InputScript, AReplayCarriesItsStartItsFramesAndTheWindowsInput) {
  std::string error;
  const auto script = InputScript::Parse(
      "replay version 0.1.0\n"
      "replay seed 18446744073709551\n"
      "replay screen 800x600\n"
      "replay level 7\n"
      "replay sponsor-break 3 0.5\n"
      "replay sounds\n"
      "pref BestLevel 4\n"
      "pref LevelUnlock \"AQ%20%23%25%22\"\n"
      "frames 8*3 9\n"
      "0.05 key Keypad Enter\n"
      "frames 16\n"
      "0.06 pad dpleft\n"
      "0.06 hover levels.3\n"
      "0.07 hover none\n"
      "0.07 axis Horizontal -0.25\n"
      "0.08 window unfocused\n"
      "0.08 window size 640x480\n"
      "0.09 ingame.left release-outside\n",
      "replay.txt", error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->ReplayOf());
  const auto& replay = *script->ReplayOf();
  EXPECT_EQ(replay.version, "0.1.0");
  EXPECT_EQ(replay.seed, 18446744073709551u);
  EXPECT_EQ(replay.width, 800);
  EXPECT_EQ(replay.height, 600);
  EXPECT_EQ(replay.level, 7);
  // Exact comparison works here because 3.0 and 0.5, like the -0.25 of the axis step, have exact
  // binary values.
  EXPECT_EQ(replay.breakLength->Value(), 3.0);
  EXPECT_EQ(replay.breakLoad->Value(), 0.5);
  EXPECT_TRUE(replay.sounds);
  ASSERT_EQ(script->Prefs().size(), 2u);
  EXPECT_EQ(std::get<int>(script->Prefs()[0].value), 4);
  // Percent codes stand for bytes in hexadecimal: %20 is a space, %23 is #, %25 is % and %22 is a
  // double quote.
  EXPECT_EQ(std::get<std::string>(script->Prefs()[1].value), "AQ #%\"");
  // "8*3" and "9" on one line and "16" on a later one make three entries, with the repeat kept as
  // a count. Together they last 3 * 8 + 9 + 16 = 49 ticks of 1/480 s, about 0.102 s, which reaches
  // past the last step at 0.09 s.
  ASSERT_EQ(script->Frames().size(), 3u);  // in file order, lines joined
  EXPECT_EQ(script->Frames()[0].ticks, 8);
  EXPECT_EQ(script->Frames()[0].count, 3);
  EXPECT_EQ(script->Frames()[2].ticks, 16);
  EXPECT_FALSE(script->IsLevelScript());
  EXPECT_TRUE(script->UsesControls());

  const auto& s = script->Steps();
  // Only the lines that begin with a time become steps. The replay, pref and frames lines are read
  // through ReplayOf, Prefs and Frames instead.
  ASSERT_EQ(s.size(), 8u);
  EXPECT_EQ(s[0].kind, Kind::Key);
  EXPECT_EQ(s[0].target, "Keypad Enter");  // a name of two words
  EXPECT_EQ(s[1].kind, Kind::Pad);
  EXPECT_EQ(s[2].kind, Kind::Hover);
  EXPECT_EQ(s[2].target, "levels.3");
  EXPECT_EQ(s[3].target, "none");
  EXPECT_EQ(s[4].kind, Kind::Axis);
  EXPECT_EQ(s[4].value, -0.25f);
  EXPECT_EQ(s[5].kind, Kind::Focus);
  EXPECT_FALSE(s[5].focused);
  EXPECT_EQ(s[6].kind, Kind::Resize);
  EXPECT_EQ(s[6].width, 640);
  EXPECT_EQ(s[7].action, InputScript::Action::ReleaseOutside);
}

TEST(InputScript, PreferenceTextsSurviveTheirQuoting) {
  // The explicit length of 12 keeps the null in the middle of the text and the literal's closing
  // one as well. A string made from the bare pointer would end at the first null and leave the
  // bytes after it untested.
  for (const std::string& text : {std::string(""), std::string("plain"), std::string("two words # not a comment"),
                                 std::string("100% \"quoted\""), std::string("\x01\x1b[2J\n\xff\0end", 12),
                                 std::string("caf\xc3\xa9")}) {
    const std::string quoted = InputScript::QuoteText(text);
    // A space would split the value into two words, # would start a comment, a line feed would end
    // the line and an escape byte could steer a terminal, so none of them may appear unencoded.
    EXPECT_EQ(quoted.find_first_of(" #\n\x1b"), std::string::npos) << quoted;  // one word, no comment, printable
    std::string error;
    const auto script = InputScript::Parse("pref LevelUnlock " + quoted + "\n", "p.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(std::get<std::string>(script->Prefs().at(0).value), text);
  }
}

TEST(InputScript, AnIncludedScriptCannotSayHowTheRunStarted) {
  testing::TempFolder folder;
  for (const char* line : {"replay seed 3", "pref BestLevel 3", "frames 8"}) {
    std::ofstream(folder.Path() / "part.txt") << line << "\n";
    std::string error;
    // The folder passed last is where the include is looked up, since run.txt itself is given as
    // text and need not exist on disk.
    EXPECT_FALSE(InputScript::Parse("include part.txt\n", "run.txt", error, folder.Path())) << line;
    EXPECT_NE(error.find("belong in the script that is played, not in an include"), std::string::npos) << error;
  }
}

TEST(InputScript, AScriptThatIncludesItselfIsRefused) {
  testing::TempFolder folder;
  std::ofstream(folder.Path() / "loop.txt") << "include loop.txt\n";
  std::string error;
  EXPECT_FALSE(InputScript::Load((folder.Path() / "loop.txt").string(), error));
  // The loop is ended by the depth bound of 8, so the message speaks of nesting and not of a file
  // that includes itself.
  EXPECT_NE(error.find("nest deeper than 8"), std::string::npos) << error;
}

/// Scripts kept in memory, as the fuzzer keeps them; counts how often each is read.
struct MemoryFiles {
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  // The returned function keeps a pointer to this object, so the object must outlive the parse
  // that uses it. Files are found by the exact path string the parser asks for, and a read is
  // counted even when no such file is stored.
  InputScript::FileReader Reader() {
    return [this](const std::filesystem::path& path, std::string& error) -> std::optional<std::string> {
      ++reads[path.string()];
      const auto found = files.find(path.string());
      if (found == files.end()) {
        error = "No such file or directory";
        return std::nullopt;
      }
      return found->second;
    };
  }
};

TEST(InputScript, AnIncludeTreeIsBoundedInStepsAndInText) {
  // Fault pinned: seven files of ten include lines (70 lines) expanded to ten million
  // steps, over 60 s and 2 GB.
  MemoryFiles fan;
  // Files f0 to f6 each include the next one ten times and f7 holds one tap, which would make 10^7
  // steps. The chain is seven includes deep, inside the depth bound of 8, so it is the step bound
  // that must stop it.
  for (int level = 0; level < 7; ++level) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "include f" + std::to_string(level + 1) + ".txt\n";
    fan.files["f" + std::to_string(level) + ".txt"] = text;
  }
  fan.files["f7.txt"] = "0.1 jump tap\n";
  std::string error;
  EXPECT_FALSE(InputScript::Parse(fan.files["f0.txt"], "f0.txt", error, {}, fan.Reader()));
  EXPECT_NE(error.find("the script and its includes make more than 100000 steps"), std::string::npos) << error;
  // A count of 1 shows that a file's text is kept after the first read and used again for further
  // includes. f0.txt is handed over as text, so the reader is not asked for it.
  for (const auto& [name, count] : fan.reads) EXPECT_EQ(count, 1) << name << " is read once, however often included";

  // Few steps, but each include a megabyte of comments.
  MemoryFiles wide;
  // One comment of 1 MiB, included 17 times, comes to 17 MiB. The bound therefore has to count the
  // text again for each include, although the file yields no steps.
  wide.files["big.txt"] = std::string(1 << 20, '#');
  std::string top;
  for (int i = 0; i < 17; ++i) top += "include big.txt\n";
  EXPECT_FALSE(InputScript::Parse(top, "top.txt", error, {}, wide.Reader()));
  EXPECT_NE(error.find("read more than 16 MiB of script"), std::string::npos) << error;

  // Just within both bounds is fine.
  MemoryFiles fits;
  // The replace swaps the ten x for a line of eleven characters, so the file holds one step. With
  // 49,999 includes that makes 49,999 steps and about 0.55 MB of included text.
  fits.files["ten.txt"] = std::string(10, 'x').replace(0, 10, "0 jump tap\n");
  std::string many;
  for (int i = 0; i < 49'999; ++i) many += "include ten.txt\n";
  const auto script = InputScript::Parse(many, "many.txt", error, {}, fits.Reader());
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->Steps().size(), 49'999u);
}

TEST(InputScript, TimeLimitIsTheLongestTheTreeAsksFor) {
  MemoryFiles files;
  files.files["slow.txt"] = "time-limit 5000\n0 jump tap\n";
  std::string error;
  // The limits are 4000, then 5000 from the include, then 10. The largest wins, so neither the
  // including file nor a later line can lower what another part of the tree asked for.
  const auto script = InputScript::Parse("time-limit 4000\ninclude slow.txt\ntime-limit 10\n", "run.txt", error, {},
                                         files.Reader());
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->TimeLimit(), platform::Seconds{5000.0});
  EXPECT_TRUE(script->IsLevelScript()) << "a time limit is no step of its own";
  // Without a time-limit line the result is empty, which callers can tell apart from a limit that
  // was set.
  EXPECT_FALSE(InputScript::Parse("0 jump tap\n", "s.txt", error)->TimeLimit());
}

TEST(InputScript, AScriptThatIsNoRegularFileIsRefusedWithoutWaiting) {
  // Fault pinned: a FIFO as a script or an include hung the game; a folder as a script
  // printed "script done".
  testing::TempFolder folder;
  // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing does
  // so here, so the kind of file has to be found out without a blocking open, or the test would
  // hang.
  ASSERT_EQ(::mkfifo((folder.Path() / "fifo.txt").c_str(), 0600), 0);
  std::ofstream(folder.Path() / "run.txt") << "include fifo.txt\n";
  std::string error;
  EXPECT_FALSE(InputScript::Load((folder.Path() / "fifo.txt").string(), error));
  EXPECT_EQ(error,
            "cannot read input script " + (folder.Path() / "fifo.txt").string() + ": it is a FIFO, not a regular file");
  EXPECT_FALSE(InputScript::Load(folder.Path().string(), error));
  EXPECT_EQ(error, "cannot read input script " + folder.Path().string() + ": it is a folder, not a regular file");
  // The same refusal must hold one level down, where the file is reached through an include and
  // the message says so.
  EXPECT_FALSE(InputScript::Load((folder.Path() / "run.txt").string(), error));
  EXPECT_NE(error.find("cannot read the included script " + (folder.Path() / "fifo.txt").string() +
                       ": it is a FIFO, not a regular file"),
            std::string::npos)
      << error;
  // /dev/zero delivers bytes without end, so reading it up to its end would not finish.
  EXPECT_FALSE(InputScript::Load("/dev/zero", error));
  EXPECT_EQ(error, "cannot read input script /dev/zero: it is a character device, not a regular file");
}

// A whole script and the complete message it must produce, including the file name and line.
struct BadLine {
  const char* text;
  const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// The message is compared in full, so a change to its wording, to the list of expected words or to
// the line number shows up here.
TEST_P(InputScriptErrors, NameTheFileAndLine) {
  std::string error;
  EXPECT_FALSE(InputScript::Parse(GetParam().text, "level-01.txt", error));
  EXPECT_EQ(error, GetParam().error);
}

// Several cases sit right at a bound: 1000001 is one second past the longest run, a wait for level
// 0 is one below the first level, and "8*0" has good ticks but a count of zero. levels.07 is
// refused for its leading zero, while levels.3 is accepted in the replay test. "a%2" breaks off in
// the middle of a percent code. In the last case the escape byte comes back as the four visible
// characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadLine{"0.5 up press\n",
                "level-01.txt:1: unknown button 'up' (expected left, right, jump, push or a screen's button such as "
                "home.play)"},
        BadLine{"# ok\n0.5 jump hold\n",
                "level-01.txt:2: unknown action 'hold' (expected press, release, release-outside, tap or tap-if-shown)"},
        BadLine{"x jump press\n", "level-01.txt:1: time 'x' is not a number of seconds of 0 or more"},
        BadLine{"-1 jump press\n", "level-01.txt:1: time '-1' is not a number of seconds of 0 or more"},
        BadLine{"nan jump press\n", "level-01.txt:1: time 'nan' is not a number of seconds of 0 or more"},
        BadLine{"1 jump\n", "level-01.txt:1: expected \"TIME BUTTON ACTION\", e.g. \"0.50 right press\""},
        BadLine{"wait built 0\n", "level-01.txt:1: level '0' is not a level number of 1 or more"},
        BadLine{"wait screen attic\n", "level-01.txt:1: unknown screen 'attic' (see docs/scripts.md)"},
        BadLine{"wait screen home -1\n", "level-01.txt:1: timeout '-1' is not a number of seconds above 0"},
        BadLine{"wait soon\n",
                "level-01.txt:1: expected \"wait built N [TIMEOUT]\" or \"wait screen NAME [TIMEOUT]\""},
        BadLine{"include nowhere.txt\n",
                "level-01.txt:1: cannot read the included script nowhere.txt: No such file or directory"},
        // Fault pinned: "1e300 home.play tap" was read and the run went on for ever.
        BadLine{"1e300 home.play tap\n",
                "level-01.txt:1: time '1e300' is more than 1000000 seconds, the longest a run may last"},
        BadLine{"wait screen home 1000001\n",
                "level-01.txt:1: timeout '1000001' is more than 1000000 seconds, the longest a run may last"},
        BadLine{"time-limit 2e6\n",
                "level-01.txt:1: time limit '2e6' is more than 1000000 seconds, the longest a run may last"},
        BadLine{"time-limit 0\n", "level-01.txt:1: time limit '0' is not a number of seconds above 0"},
        BadLine{"1 levels.07 tap\n",
                "level-01.txt:1: unknown button 'levels.07' (expected left, right, jump, push or a screen's button "
                "such as home.play)"},
        BadLine{"0.5 ingame.left hover\n",
                "level-01.txt:1: unknown action 'hover' (expected press, release, release-outside, tap or "
                "tap-if-shown)"},
        BadLine{"0.5 hover attic.door\n", "level-01.txt:1: expected \"TIME hover BUTTON\" or \"TIME hover none\""},
        BadLine{"0.5 axis Horizontal 1.5\n", "level-01.txt:1: expected \"TIME axis NAME VALUE\", VALUE from -1 to 1"},
        BadLine{"0.5 window size 0x600\n",
                "level-01.txt:1: expected \"TIME window focused\", \"TIME window unfocused\", \"TIME window size "
                "WxH\" or \"TIME window close\""},
        BadLine{"frames 8*0\n",
                "level-01.txt:1: frames '8*0' is not TICKS or TICKS*COUNT (ticks of 1/480 s, 1 to 480)"},
        BadLine{"frames 0\n", "level-01.txt:1: frames '0' is not TICKS or TICKS*COUNT (ticks of 1/480 s, 1 to 480)"},
        BadLine{"pref Coins 3\n",
                "level-01.txt:1: expected \"pref KEY VALUE\" with a key the game keeps, such as BestLevel"},
        BadLine{"pref BestLevel 1.5\n",
                "level-01.txt:1: pref value '1.5' is neither a whole number nor a text in double quotes"},
        BadLine{"pref BestLevel \"a%2\"\n",
                "level-01.txt:1: pref value '\"a%2\"' is neither a whole number nor a text in double quotes"},
        BadLine{"replay seed -1\n",
                "level-01.txt:1: expected \"replay version V\", \"replay seed N\", \"replay screen WxH\", "
                "\"replay level N\", \"replay sponsor-break LENGTH LOAD\" or \"replay sounds\""},
        // The terminal must not get raw control bytes from a script.
        BadLine{"0.5 \x1b[2Jboom press\n",
                "level-01.txt:1: unknown button '\\x1b[2Jboom' (expected left, right, jump, push or a screen's "
                "button such as home.play)"}));

}  // namespace
}  // namespace tandem
