/*
 * Gives controls neutral defaults, so a subclass overrides only what it reacts to. The input
 * handlers answer false, which lets the manager go on to its next handler or report that no
 * control acted.
 */
#include "vornGUIObject.h"

vornGUIObject::vornGUIObject(int id, bool isStatic) : id(id), isStatic(isStatic), m_vorn(vornCreate(1)) {}

vornGUIObject::~vornGUIObject()
{
    // Pairs with the vornCreate in the constructor.
    if (m_vorn)
        m_vorn->Release();
}

void vornGUIObject::Update(float) {}
void vornGUIObject::Enter() {}
void vornGUIObject::Leave() {}
void vornGUIObject::Reset() {}
bool vornGUIObject::IsDone() { return true; }
void vornGUIObject::Focus(bool) {}
void vornGUIObject::MouseOver(bool) {}
bool vornGUIObject::MouseMove(float, float) { return false; }
bool vornGUIObject::MouseLButton(bool) { return false; }
bool vornGUIObject::MouseRButton(bool) { return false; }
bool vornGUIObject::MouseWheel(int) { return false; }
bool vornGUIObject::KeyClick(int, int) { return false; }
void vornGUIObject::SetColor(uint32 argb) { color = argb; }
