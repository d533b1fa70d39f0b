/*
 * Hands this record to the core to be filled, and answers false without one.
 */
#include "vornInputEvent.h"

#include "c_VORN.h"

vornInputEvent::vornInputEvent() : m_core(vornCreate(1)) {}

vornInputEvent::~vornInputEvent()
{
    if (m_core)
        m_core->Release();
}

bool vornInputEvent::Poll() { return m_core && m_core->PollInputEvent(this); }
