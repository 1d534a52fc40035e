#!/usr/bin/env bash
# The game replaces Box2D's step profile timers only against a shared Box2D
# (cmake/Box2dTimers.cmake); against a static one the replacement would be defined twice.
# Builds a small program, the way the game is built, against a stand-in Box2D timer library
# made static and then shared: both must link, the static one must keep its own clock and
# the shared one must read the replacement's zero.
#   scripts/checks/box2d-link.sh [ignored]   (scripts/test passes the game's path)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/standin.cpp" <<'CPP'
// The timer as Box2D's own b2_timer.cpp has it: constructor and both calls in one object.
#include <box2d/b2_timer.h>
#include <sys/time.h>
#include <unistd.h>
b2Timer::b2Timer() { Reset(); }
void b2Timer::Reset() {
  timeval t;
  gettimeofday(&t, nullptr);
  m_start_sec = t.tv_sec;
  m_start_usec = t.tv_usec;
}
float b2Timer::GetMilliseconds() const {
  timeval t;
  gettimeofday(&t, nullptr);
  return 1000.0f * static_cast<float>(t.tv_sec - m_start_sec) + 0.001f * static_cast<float>(t.tv_usec - m_start_usec);
}
// What a step does with its timer: the caller never names b2Timer itself.
float StandInStepMilliseconds() {
  b2Timer timer;
  usleep(3000);
  return timer.GetMilliseconds();
}
CPP
cat >"$work/main.cpp" <<'CPP'
#include <cstdio>
float StandInStepMilliseconds();
int main() { std::printf("%.3f\n", StandInStepMilliseconds()); }
CPP
cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(box2d_link LANGUAGES CXX)
add_library(standin_box2d \${STANDIN_KIND} standin.cpp)
add_library(box2d::box2d ALIAS standin_box2d)
include($root/cmake/Box2dTimers.cmake)
add_library(game INTERFACE)
tandem_box2d_timers(game box2d::box2d)
add_executable(program main.cpp)
target_link_libraries(program PRIVATE game box2d::box2d)
CMAKE

for kind in STATIC SHARED; do
  build="$work/build-$kind"
  if ! cmake -S "$work" -B "$build" -DSTANDIN_KIND=$kind >"$work/configure-$kind.log" 2>&1 ||
     ! cmake --build "$build" >"$work/build-$kind.log" 2>&1; then
    echo "box2d-link: a program against a $kind Box2D does not build:" >&2
    cat "$work/configure-$kind.log" "$work/build-$kind.log" >&2
    exit 1
  fi
  ms=$(timeout 10 "$build/program")
  if [ $kind = STATIC ] && ! awk -v ms="$ms" 'BEGIN { exit !(ms >= 2) }'; then
    echo "box2d-link: against a static Box2D the timer read $ms ms of a 3 ms wait; it must keep its clock" >&2
    exit 1
  fi
  if [ $kind = SHARED ] && [ "$ms" != 0.000 ]; then
    echo "box2d-link: against a shared Box2D the timer read $ms ms; the replacement must read 0" >&2
    exit 1
  fi
  echo "box2d-link: $kind Box2D links; its timer reads $ms ms of a 3 ms wait"
done
