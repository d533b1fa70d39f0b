// One input event, as screens poll it once per frame. The record is seven
// 32-bit fields and nothing else, so the core's queue copies it whole; the
// object around it holds its own core reference.
#pragma once
#include "vornTypes.h"

class c_VORN;

struct vornInputRecord
{
    int type = 0; // vornEventType; 0 until the first event
    int key = 0;
    int flags = 0; // vornEventFlag bits
    int chr = 0;
    int wheel = 0;
    float x = 0, y = 0; // virtual-screen position
};
static_assert(sizeof(vornInputRecord) == 28, "seven 32-bit fields");

class vornInputEvent : public vornInputRecord
{
public:
    vornInputEvent();
    ~vornInputEvent();
    vornInputEvent(const vornInputEvent&) = delete;
    vornInputEvent& operator=(const vornInputEvent&) = delete;

    // Takes the oldest queued event; keeps the old content when none is queued.
    bool Poll();
    // A key-down or mouse-down of this key.
    bool IsKeyDown(int k) const { return (type == EVENT_KEYDOWN || type == EVENT_MOUSEDOWN) && key == k; }

private:
    c_VORN* m_core;
};
