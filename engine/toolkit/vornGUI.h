// The GUI manager: owns a list of controls, updates and draws them in adding
// order and turns the frame's mouse and key state into calls of their
// handlers, with mouse capture, keyboard focus and hover. A screen polls
// Update once per frame for the id of the control that acted. The manager
// deletes its controls; whoever builds a manager deletes it.
#pragma once
#include "c_VORN.h"

class vornGUIObject;

class vornGUI
{
public:
    vornGUI();
    ~vornGUI();
    vornGUI(const vornGUI&) = delete;
    vornGUI& operator=(const vornGUI&) = delete;

    // Takes ownership and appends at the tail: later controls are drawn
    // above earlier ones and win the mouse over them. Null is ignored.
    void AddControl(vornGUIObject* control);
    // The first control in list order with the id, or null.
    vornGUIObject* GetControl(int id) const;
    // Moves the keyboard focus to the first control with the id when it can
    // take it; an id no control has clears the focus.
    void SetFocus(int id);
    // Every visible control in list order.
    void Render();
    // The id of the control whose handler acted this frame, else 0.
    int Update(float dt);

    vornGUIObject* GetCapture() const { return capture; }
    vornGUIObject* GetFocus() const { return focus; }
    vornGUIObject* GetHover() const { return hover; }

private:
    void readInput();
    // Hands the frame's mouse to one control; true when it acted.
    bool routeMouse(vornGUIObject* control);
    vornGUIObject* controlUnderMouse() const;

    c_VORN* m_vorn;
    vornGUIObject* head = nullptr; // owned, through the controls' next links
    vornGUIObject* tail = nullptr;
    vornGUIObject* capture = nullptr;
    vornGUIObject* focus = nullptr;
    vornGUIObject* hover = nullptr;
    float mouseX = 0, mouseY = 0;
    int wheel = 0;
    bool leftPressed = false, leftReleased = false, rightPressed = false, rightReleased = false;
};
