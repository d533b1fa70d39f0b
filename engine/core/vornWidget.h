// Base of every screen. The application owns its widgets; the engine only
// keeps them on its lists.
#pragma once
#include "vornBasic.h"

class vornEngine;

class vornWidget : public vornBasic
{
public:
    ~vornWidget() override = default;
    virtual void OnRegister() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    // True ends the main loop.
    virtual bool Update(float dt) = 0;
    // True stops the drawing of the widgets shown after this one.
    virtual bool Render() { return false; }

    vornEngine* owner = nullptr;
    int id = -1;
    bool modal = false;
};
