// Application base: the engine's start-up sequence, the core callbacks and
// the widget stacks (every registered widget, an update stack walked newest
// first down to the first modal widget, a render stack drawn oldest first).
// There is one application object per process, reachable through g_engine.
#pragma once
#include "vornBasic.h"
#include "vornList.h"

class vornWidget;
class vornResMgr;
class vornInputEvent;

class vornEngine : public vornBasic
{
public:
    vornEngine();
    ~vornEngine() override;

    virtual bool PreInit() { return true; }
    virtual bool Init() { return true; }
    virtual bool Frame(float dt);
    virtual bool Render();
    virtual bool OnExitRequest() { return true; }
    virtual bool OnFocusLost() { return false; }
    virtual bool OnFocusGain() { return false; }
    virtual bool OnGraphicsRestored() { return false; }

    bool Start(const char* userFolder, const char* title);
    bool AddWidget(vornWidget* widget, int id);
    vornWidget* FindWidget(int id);
    void ShowWidget(int id, bool modal);
    void HideWidget(int id);
    bool RenderWidgets();

    vornResMgr* GetResMgr() { return m_resMgr; }
    vornInputEvent* GetInputEvent() { return m_input; }

    static bool CoreFrameFunc();
    static bool CoreRenderFunc();
    static bool CoreExitFunc();
    static bool CoreFocusLostFunc();
    static bool CoreFocusGainFunc();
    static bool CoreGfxRestoreFunc();

protected:
    vornResMgr* m_resMgr = nullptr;
    vornInputEvent* m_input = nullptr;
    vornList* m_widgets;
    vornList* m_updateStack;
    vornList* m_renderStack;
};

extern vornEngine* g_engine;

// The resource manager belongs to the toolkit, a layer above this one, so
// the engine makes and deletes it through two functions the application
// hands over before Start (without them Start makes no manager).
struct vornResMgrFactory
{
    vornResMgr* (*make)();
    void (*destroy)(vornResMgr*);
};
void vornSetResMgrFactory(const vornResMgrFactory& factory);
