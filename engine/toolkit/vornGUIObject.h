// The base of every GUI control: an id, a rectangle in virtual-screen pixels,
// visibility and enabled flags, a colour and the links of its manager's list,
// with the virtual operations through which the manager draws, updates and
// feeds input to it. A control belongs to the vornGUI it is added to.
#pragma once
#include "c_VORN.h"
#include "vornRect.h"

class vornGUI;

class vornGUIObject
{
public:
    static constexpr uint32 kDefaultColor = 0xFFFFFFFF;

    vornGUIObject(int id, bool isStatic);
    vornGUIObject(const vornGUIObject&) = delete;
    vornGUIObject& operator=(const vornGUIObject&) = delete;

    // The order of these operations is part of the control interface.
    virtual ~vornGUIObject();
    virtual void Render() = 0;
    virtual void Update(float dt);
    // Enter, Leave, Reset and IsDone keep their places in the interface;
    // the system calls none of them.
    virtual void Enter();
    virtual void Leave();
    virtual void Reset();
    virtual bool IsDone();
    virtual void Focus(bool focused);
    virtual void MouseOver(bool over);
    // Each input handler answers true when the control acted; x and y are
    // relative to the rectangle's top-left corner.
    virtual bool MouseMove(float x, float y);
    virtual bool MouseLButton(bool down);
    virtual bool MouseRButton(bool down);
    virtual bool MouseWheel(int notches);
    virtual bool KeyClick(int key, int character);
    virtual void SetColor(uint32 argb);

    // Not static, visible and enabled.
    bool IsFocusable() const { return !isStatic && visible && enabled; }

    // Read and set directly by the manager, the windows and their owners.
    int id;
    bool isStatic; // never takes the focus
    bool visible = true;
    bool enabled = true;
    vornRect rect;
    uint32 color = kDefaultColor;
    vornGUI* manager = nullptr;
    vornGUIObject* next = nullptr;
    vornGUIObject* previous = nullptr;

protected:
    c_VORN* m_vorn;
};
