#include <box2d/b2_timer.h>

// Box2D's profile timers, reading no clock: the profile of every step then reads zero,
// and nothing looks at it. Built into a program only against a shared Box2D, whose own
// definitions these take the place of (cmake/Box2dTimers.cmake says why and when).

void b2Timer::Reset() {
  m_start_sec = 0;
  m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const { return 0.0f; }
