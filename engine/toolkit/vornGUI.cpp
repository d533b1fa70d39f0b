#include "vornGUI.h"

#include "vornGUIObject.h"

namespace
{
// The mouse buttons' key codes. As the frame's last key they, like 0 (no
// key), are not handed to the focused control: the mouse routing has them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kNoKey = 0;
} // namespace

vornGUI::vornGUI() : m_vorn(vornCreate(1)) {}

vornGUI::~vornGUI()
{
    vornGUIObject* control = head;
    while (control)
    {
        vornGUIObject* following = control->next;
        delete control;
        control = following;
    }
    if (m_vorn)
        m_vorn->Release();
}

void vornGUI::AddControl(vornGUIObject* control)
{
    if (!control)
        return;
    control->manager = this;
    control->next = nullptr;
    control->previous = tail;
    if (tail)
        tail->next = control;
    else
        head = control;
    tail = control;
}

vornGUIObject* vornGUI::GetControl(int id) const
{
    for (vornGUIObject* c = head; c; c = c->next)
        if (c->id == id)
            return c;
    return nullptr;
}

void vornGUI::SetFocus(int id)
{
    vornGUIObject* control = GetControl(id);
    if (control && control == focus)
        return;
    if (!control)
    {
        if (focus)
            focus->Focus(false);
        focus = nullptr;
        return;
    }
    if (!control->IsFocusable())
        return;
    if (focus)
        focus->Focus(false);
    control->Focus(true);
    focus = control;
}

void vornGUI::Render()
{
    for (vornGUIObject* c = head; c; c = c->next)
        if (c->visible)
            c->Render();
}

void vornGUI::readInput()
{
    m_vorn->GetMousePos(&mouseX, &mouseY);
    leftPressed = m_vorn->WasKeyPressed(kLeftButton);
    leftReleased = m_vorn->WasKeyReleased(kLeftButton);
    rightPressed = m_vorn->WasKeyPressed(kRightButton);
    rightReleased = m_vorn->WasKeyReleased(kRightButton);
    wheel = m_vorn->GetMouseWheel();
}

int vornGUI::Update(float dt)
{
    if (!m_vorn)
        return 0;
    readInput();

    for (vornGUIObject* c = head; c; c = c->next)
        c->Update(dt);

    if (focus)
    {
        int key = m_vorn->GetLastKey();
        if (key != kNoKey && key != kLeftButton && key != kRightButton &&
            focus->KeyClick(key, m_vorn->GetLastChar()))
            return focus->id;
    }

    // While captured, the mouse goes to the captured control wherever it is;
    // the capture ends in the first frame with both buttons up, and that
    // frame's input (the release) still goes to it.
    if (capture)
    {
        vornGUIObject* captured = capture;
        if (!m_vorn->IsKeyHeld(kLeftButton) && !m_vorn->IsKeyHeld(kRightButton))
            capture = nullptr;
        return routeMouse(captured) ? captured->id : 0;
    }

    vornGUIObject* under = controlUnderMouse();
    if (!under)
    {
        if (hover)
            hover->MouseOver(false);
        hover = nullptr;
        return 0;
    }
    if (under != hover)
    {
        if (hover)
            hover->MouseOver(false);
        under->MouseOver(true);
        hover = under;
    }
    return routeMouse(under) ? under->id : 0;
}

vornGUIObject* vornGUI::controlUnderMouse() const
{
    // Visibility is not asked: an enabled control takes the mouse over its
    // rectangle even while it is not drawn.
    for (vornGUIObject* c = tail; c; c = c->previous)
        if (c->enabled && c->rect.Contains(mouseX, mouseY))
            return c;
    return nullptr;
}

bool vornGUI::routeMouse(vornGUIObject* control)
{
    bool acted = false;
    if (leftPressed)
    {
        capture = control;
        SetFocus(control->id);
        acted = control->MouseLButton(true);
    }
    if (!acted && rightPressed)
    {
        capture = control;
        SetFocus(control->id);
        acted = control->MouseRButton(true);
    }
    if (!acted && leftReleased)
        acted = control->MouseLButton(false);
    if (!acted && rightReleased)
        acted = control->MouseRButton(false);
    if (acted)
        return true;
    if (wheel != 0 && control->MouseWheel(wheel))
        return true;
    return control->MouseMove(mouseX - control->rect.x1, mouseY - control->rect.y1);
}
