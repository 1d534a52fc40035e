/*
 * Builds each track as a Song whose lines are short text scores, then renders and masters it into
 * a looping 16-bit stereo clip. Synthesize asks Compose for the score by name, and an unknown name
 * ends there with nothing. A track function first fixes tempo, metre, length and echo, then adds
 * its voices one by one: BarsOver or Repeated writes out the text and AddVoice parses it into
 * notes. The text is fixed in the code, so mistakes in it are caught by assertions rather than
 * reported to the caller.
 */
#include "audio/MusicSynthesizer.h"

#include <cassert>
#include <string>
#include <vector>

#include "audio/ClipNames.h"
#include "audio/Mastering.h"
#include "audio/NotePattern.h"
#include "audio/SongRenderer.h"

namespace tandem {
namespace {
// Used for the mastering calls and stored in the clip, so it must match the interleaving of the
// mix RenderLoop returns.
constexpr int kStereo = 2;

/// How one line plays a chord for a bar, e.g. the off-beat stabs of a chord.
struct ChordBar {
  std::string_view chord;
  // Has no closing "|", which BarsOver adds. Begin it with an explicit length: the parser carries
  // lengths across bars, so the chord before would otherwise decide how long the first note lasts.
  std::string_view bar;
};

/// The bars of a line, one chord per bar, written out from a table of per-chord bars.
std::string BarsOver(const std::vector<std::string_view>& chords, const std::vector<ChordBar>& table) {
  std::string text;
  for (const std::string_view chord : chords) {
    bool found = false;
    for (const ChordBar& entry : table) {
      if (entry.chord != chord) continue;
      text.append(entry.bar).append(" | ");
      found = true;
      break;
    }
    // A chord missing from the table would add no bar, and all later bars of the line would move
    // one bar early.
    assert(found);
    (void)found;
  }
  return text;
}

void AddVoice(Song& song, const Instrument& instrument, std::string_view text) {
  // Reads beatsPerBar, so the song's metre and length must be set before its first voice is added.
  ParsedPattern line = NotePattern::Parse(text, song.beatsPerBar);
  assert(line.error.empty());
  // A line may end before the song does, but must not run past it.
  assert(line.beats <= song.LengthBeats());
  song.voices.push_back({instrument, std::move(line.notes)});
}

/// A line that plays the same bar throughout the song.
std::string Repeated(std::string_view bar, int bars) {
  std::string text;
  for (int i = 0; i < bars; ++i) text.append(bar).append(" | ");
  return text;
}

// Sets just the decay of the envelope, the one part a drum uses. The echo send keeps its default
// of 0, so drums stay dry.
Instrument Drum(InstrumentKind kind, double decay, float gain, float pan) {
  Instrument drum;
  drum.kind = kind;
  drum.envelope.decay = decay;
  drum.gain = gain;
  drum.pan = pan;
  return drum;
}
}  // namespace

MusicSynthesizer::MusicSynthesizer(int sampleRate) : sampleRate_(sampleRate) { assert(sampleRate > 0); }

std::optional<Song> MusicSynthesizer::Compose(std::string_view name) {
  if (name == clip_names::kMeadow) return Meadow();
  if (name == clip_names::kDusk) return Dusk();
  return std::nullopt;
}

std::optional<PcmClip> MusicSynthesizer::Synthesize(std::string_view name) const {
  const std::optional<Song> song = Compose(name);
  if (!song) return std::nullopt;
  std::vector<float> mix = SongRenderer(sampleRate_).RenderLoop(*song);
  // Removing a constant keeps the loop seamless; no fades, the end runs into the start.
  RemoveDcOffset(mix, kStereo);
  // Comes after the offset is removed, since an offset would count towards the peak that limits
  // the gain. One gain for the whole mix leaves the join between end and start intact.
  NormalizeLoudness(mix, kStereo, sampleRate_, kClipLoudness, kClipPeakDbfs);
  PcmClip clip;
  clip.name = std::string(name);
  clip.sampleRate = sampleRate_;
  clip.channels = kStereo;
  clip.samples = ToPcm16(mix);
  clip.loops = true;
  return clip;
}

// 12 bars of 4 beats make 48 beats, or 28.8 seconds at this tempo.
Song MusicSynthesizer::Meadow() {
  Song song;
  song.name = std::string(clip_names::kMeadow);
  song.bpm = 100.0;
  song.beatsPerBar = 4;
  song.bars = 12;
  song.echo = {0.75, 0.3f, 0.5f};
  // I-V-vi-IV, I-IV-V-I, vi-IV-I-V: the last bar's V leads back into the first.
  const std::vector<std::string_view> chords{"C", "G", "Am", "F", "C", "F", "G", "C", "Am", "F", "C", "G"};

  Instrument lead;
  lead.waveform = Waveform::Square;
  lead.pulseWidth = 0.3;
  lead.envelope = {0.006, 0.12, 0.55, 0.09};
  lead.lowPassHz = 3500.0;
  lead.vibratoHz = 5.0;
  // Swings 10 cents to either side: A5 at 880 Hz moves by about 5 Hz each way.
  lead.vibratoCents = 10.0;
  lead.gain = 0.3f;
  lead.pan = 0.2f;
  lead.echoSend = 0.15f;
  AddVoice(song, lead,
           "E5:0.5 G5 C6:1 G5:0.5 E5 G5:1 | D5:0.5 G5 B5:1 A5:0.5 G5 D5:1 | "
           "C5:0.5 E5 A5:1 G5:0.5 E5 C5:1 | F5:1 A5:0.5 G5 F5:1 E5 | "
           "E5:0.5 F5 G5:1 C6 G5 | A5:0.5 G5 F5:1 A5 C6 | "
           "B5:0.5 A5 G5:1 D5 B4 | C5:1.5 E5:0.5 G5:2 | "
           "A5:0.5 B5 C6:1 B5:0.5 A5 E5:1 | F5:0.5 G5 A5:1 C6 A5 | "
           "G5:0.5 E5 C5:1 E5:0.5 G5 C6:1 | B5:1 A5:0.5 G5 D5:1 r |");

  Instrument stabs;
  stabs.waveform = Waveform::Square;
  stabs.envelope = {0.004, 0.09, 0.25, 0.06};
  stabs.lowPassHz = 1800.0;
  // Applies to each note, and a stab sounds three at once, so the level is well under the lead's.
  stabs.gain = 0.12f;
  stabs.pan = -0.35f;
  // The half-beat length set on the first rest holds for all eight tokens, which fill the 4 beats
  // and put the chords at beats 0.5, 1.5, 2.5 and 3.5.
  AddVoice(song, stabs,
           BarsOver(chords, {{"C", "r:0.5 C4+E4+G4 r C4+E4+G4 r C4+E4+G4 r C4+E4+G4"},
                             {"G", "r:0.5 B3+D4+G4 r B3+D4+G4 r B3+D4+G4 r B3+D4+G4"},
                             {"Am", "r:0.5 C4+E4+A4 r C4+E4+A4 r C4+E4+A4 r C4+E4+A4"},
                             {"F", "r:0.5 C4+F4+A4 r C4+F4+A4 r C4+F4+A4 r C4+F4+A4"}}));

  Instrument bass;
  bass.waveform = Waveform::Triangle;
  bass.envelope = {0.004, 0.15, 0.5, 0.05};
  bass.gain = 0.55f;
  AddVoice(song, bass,
           BarsOver(chords, {{"C", "C2:0.5 C3 G2 C3 C2 C3 G2 C3"},
                             {"G", "G2:0.5 G3 D3 G3 G2 G3 D3 G3"},
                             {"Am", "A2:0.5 A3 E3 A3 A2 A3 E3 A3"},
                             {"F", "F2:0.5 F3 C3 F3 F2 F3 C3 F3"}}));

  AddVoice(song, Drum(InstrumentKind::Kick, 0.22, 0.6f, 0.0f), Repeated("x:1 r x r:0.5 x", song.bars));
  // Hits fall on beats 1 and 3, counted from 0. The last bar swaps its ending for a fill at 2.5, 3
  // and 3.5 that grows from 0.6 to full velocity and leads back to the start.
  AddVoice(song, Drum(InstrumentKind::Snare, 0.15, 0.25f, 0.1f),
           Repeated("r:1 x r x", song.bars - 1) + "r:1 x r:0.5 x@0.6 x@0.8 x |");
  // Velocity lasts for one token only, so the softer 0.6 is repeated on each beat and the hits
  // between beats stay at full level.
  AddVoice(song, Drum(InstrumentKind::HiHat, 0.04, 0.12f, -0.25f),
           Repeated("x:0.5@0.6 x x@0.6 x x@0.6 x x@0.6 x", song.bars));
  return song;
}

Song MusicSynthesizer::Dusk() {
  Song song;
  song.name = std::string(clip_names::kDusk);
  song.bpm = 84.0;
  song.beatsPerBar = 4;
  song.bars = 8;
  song.echo = {0.75, 0.4f, 0.55f};
  // The closing E major turns back into the A minor of the first bar.
  const std::vector<std::string_view> chords{"Am", "F", "C", "G", "Am", "Dm", "F", "E"};

  Instrument lead;
  lead.waveform = Waveform::Triangle;
  lead.envelope = {0.02, 0.3, 0.5, 0.5};
  lead.lowPassHz = 2500.0;
  lead.vibratoHz = 4.5;
  lead.vibratoCents = 8.0;
  lead.gain = 0.32f;
  lead.pan = 0.15f;
  lead.echoSend = 0.45f;
  AddVoice(song, lead,
           "E5:1.5 D5:0.5 C5:1 E5 | F5:2 E5:1 C5 | G5:1.5 E5:0.5 D5:1 C5 | D5:3 r:1 | "
           "C5:1 E5 A5:1.5 G5:0.5 | F5:2 D5:1 A4 | C5:1.5 D5:0.5 E5:1 F5 | E5:2 G#4:1 B4 |");

  const std::vector<ChordBar> pads{{"Am", "A3+C4+E4:4"}, {"F", "A3+C4+F4:4"}, {"C", "G3+C4+E4:4"},
                                   {"G", "G3+B3+D4:4"},  {"Dm", "A3+D4+F4:4"}, {"E", "G#3+B3+E4:4"}};
  Instrument pad;
  pad.waveform = Waveform::Saw;
  pad.envelope = {0.35, 0.5, 0.8, 0.9};
  pad.lowPassHz = 1100.0;
  // Low because three notes in each of two pad voices sound together.
  pad.gain = 0.09f;
  // Two pads a few cents apart, one to each side, make the chords wide and slowly beating.
  pad.detuneCents = -6.0;
  pad.pan = -0.6f;
  AddVoice(song, pad, BarsOver(chords, pads));
  // The two pads are now 12 cents apart, so their A3s, near 220 Hz, beat about 1.5 times a second.
  pad.detuneCents = 6.0;
  pad.pan = 0.6f;
  AddVoice(song, pad, BarsOver(chords, pads));

  Instrument arpeggio;
  arpeggio.waveform = Waveform::Sine;
  arpeggio.envelope = {0.005, 0.25, 0.2, 0.3};
  arpeggio.gain = 0.12f;
  arpeggio.pan = -0.3f;
  arpeggio.echoSend = 0.3f;
  AddVoice(song, arpeggio,
           BarsOver(chords, {{"Am", "A3:0.5 E4 A4 C5 A4 E4 C4 E4"},
                             {"F", "F3:0.5 C4 F4 A4 F4 C4 A3 C4"},
                             {"C", "C4:0.5 G4 C5 E5 C5 G4 E4 G4"},
                             {"G", "G3:0.5 D4 G4 B4 G4 D4 B3 D4"},
                             {"Dm", "D4:0.5 A4 D5 F5 D5 A4 F4 A4"},
                             {"E", "E3:0.5 B3 E4 G#4 E4 B3 G#3 B3"}}));

  Instrument bass;
  bass.waveform = Waveform::Sine;
  bass.envelope = {0.02, 0.6, 0.6, 0.4};
  bass.gain = 0.5f;
  // Each bar holds the chord's root for three beats, then moves to its fifth for one.
  AddVoice(song, bass,
           BarsOver(chords, {{"Am", "A2:3 E2:1"},
                             {"F", "F2:3 C3:1"},
                             {"C", "C3:3 G2:1"},
                             {"G", "G2:3 D3:1"},
                             {"Dm", "D3:3 A2:1"},
                             {"E", "E2:3 B2:1"}}));

  AddVoice(song, Drum(InstrumentKind::Kick, 0.3, 0.35f, 0.0f), Repeated("x:2 x", song.bars));
  AddVoice(song, Drum(InstrumentKind::HiHat, 0.05, 0.06f, 0.3f),
           Repeated("r:0.5 x r x r x r x", song.bars));
  return song;
}

}  // namespace tandem
