/*
 * Runs the application from start-up to shutdown and passes the core's callbacks on to its one
 * engine object. Start registers the static Core functions, brings the core up and stays in Run
 * until the main loop ends; g_engine must point at the object by then, since those functions reach
 * it only that way. Widgets are registered once and found by id; showing one puts it at the front
 * of both stacks, which Frame walks from the front and RenderWidgets from the back.
 */
#include "vornEngine.h"

#include "vornInputEvent.h"
#include "vornWidget.h"

vornEngine* g_engine = nullptr;

namespace
{
vornResMgrFactory g_resMgrFactory{nullptr, nullptr};
}

// The functions are copied here and read twice, by Start and by the destructor, so the pair set at
// shutdown must match the one that made the manager.
void vornSetResMgrFactory(const vornResMgrFactory& factory) { g_resMgrFactory = factory; }

namespace
{
// Widgets are the application's; whatever they throw must not reach the
// core's loop, so every call into one goes through here.
template <typename F> bool guarded(F&& call)
{
    try
    {
        return call();
    }
    catch (...)
    {
        // A widget that throws counts as one that answered false: the main loop goes on and the
        // next widget gets its turn.
        return false;
    }
}
} // namespace

vornEngine::vornEngine()
    : m_widgets(new vornList(false)), m_updateStack(new vornList(false)), m_renderStack(new vornList(false))
{
}

// Deleting the lists leaves the widgets alone. The input record, which releases its core
// reference, and the resource manager go before Shutdown, while the core is still up.
vornEngine::~vornEngine()
{
    delete m_widgets;
    delete m_updateStack;
    delete m_renderStack;
    m_widgets = m_updateStack = m_renderStack = nullptr;
    delete m_input;
    m_input = nullptr;
    if (m_resMgr && g_resMgrFactory.destroy)
        g_resMgrFactory.destroy(m_resMgr);
    m_resMgr = nullptr;
    m_vorn->Shutdown();
    if (g_engine == this)
        g_engine = nullptr;
}

bool vornEngine::Start(const char*, const char* title)
{
    m_vorn->SetState(STATE_FRAME_FUNC, reinterpret_cast<vornStateValue>(&CoreFrameFunc));
    m_vorn->SetState(STATE_RENDER_FUNC, reinterpret_cast<vornStateValue>(&CoreRenderFunc));
    m_vorn->SetState(STATE_EXIT_FUNC, reinterpret_cast<vornStateValue>(&CoreExitFunc));
    m_vorn->SetState(STATE_FOCUS_LOST_FUNC, reinterpret_cast<vornStateValue>(&CoreFocusLostFunc));
    m_vorn->SetState(STATE_FOCUS_GAIN_FUNC, reinterpret_cast<vornStateValue>(&CoreFocusGainFunc));
    m_vorn->SetState(STATE_GFX_RESTORE_FUNC, reinterpret_cast<vornStateValue>(&CoreGfxRestoreFunc));

    m_vorn->SetState(STATE_TITLE, reinterpret_cast<vornStateValue>(title));
    m_vorn->SetState(STATE_FULLSCREEN, 1);
    m_vorn->SetState(STATE_SCREEN_BPP, 32);
    m_vorn->SetState(STATE_HIDE_MOUSE, 1);
    m_vorn->SetState(STATE_DONT_SUSPEND, 0);
    m_vorn->SetState(STATE_FPS, 0);
    m_vorn->SetState(STATE_TEXTURE_FILTER, 1);

    // PreInit runs after the defaults above and before Initialize, so an override can still
    // replace any of these states.
    if (!PreInit())
        return false;
    if (!m_vorn->Initialize())
        return false;
    m_vorn->SeedRandom(0);
    // Made between Initialize and Init, so that Init can already use the manager and the input
    // record.
    m_resMgr = g_resMgrFactory.make ? g_resMgrFactory.make() : nullptr;
    m_input = new vornInputEvent();
    if (!Init())
        return false;
    m_vorn->Run();
    return true;
}

bool vornEngine::AddWidget(vornWidget* widget, int id)
{
    if (!widget)
        return false;
    if (id >= 0)
        widget->id = id;
    // Id and owner are set before OnRegister so it can use them, but FindWidget does not find the
    // widget until it is on the list.
    widget->owner = this;
    guarded([&] {
        widget->OnRegister();
        return true;
    });
    m_widgets->PushBack(widget);
    return true;
}

// With duplicate ids the one registered first wins. The search moves only the cursor of m_widgets,
// so a widget may call it from Update without disturbing Frame's walk.
vornWidget* vornEngine::FindWidget(int id)
{
    m_widgets->SeekHead();
    while (void* p = m_widgets->Next())
    {
        vornWidget* w = static_cast<vornWidget*>(p);
        if (w->id == id)
            return w;
    }
    return nullptr;
}

void vornEngine::ShowWidget(int id, bool modal)
{
    vornWidget* w = FindWidget(id);
    if (!w)
        return;
    w->modal = modal;
    guarded([&] {
        w->OnShow();
        return true;
    });
    m_updateStack->PushFront(w);
    m_renderStack->PushFront(w);
}

void vornEngine::HideWidget(int id)
{
    vornWidget* w = FindWidget(id);
    if (!w)
        return;
    guarded([&] {
        w->OnHide();
        return true;
    });
    m_updateStack->Remove(w);
    m_renderStack->Remove(w);
}

// If A is shown, then a modal B, then C, this updates C and B and leaves A waiting. Once one
// Update answers true, the remaining ones are skipped.
bool vornEngine::Frame(float dt)
{
    if (m_input)
        m_input->Poll();
    bool result = false;
    m_updateStack->SeekHead();
    while (void* p = m_updateStack->Next())
    {
        vornWidget* w = static_cast<vornWidget*>(p);
        if (!result)
            result = guarded([&] { return w->Update(dt); });
        if (w->modal)
            break;
    }
    return result;
}

bool vornEngine::RenderWidgets()
{
    m_renderStack->SeekTail();
    while (void* p = m_renderStack->Prev())
    {
        vornWidget* w = static_cast<vornWidget*>(p);
        if (guarded([&] { return w->Render(); }))
            return true;
    }
    return false;
}

bool vornEngine::Render()
{
    m_vorn->BeginScene(nullptr);
    // The answer is held until EndScene has run, so a widget that stops the drawing still leaves
    // the scene closed.
    bool stopped = RenderWidgets();
    m_vorn->EndScene();
    return stopped;
}

// Without an engine the frame callback answers true, which ends the main loop.
bool vornEngine::CoreFrameFunc() { return g_engine ? g_engine->Frame(g_engine->m_vorn->GetFrameDelta()) : true; }
bool vornEngine::CoreRenderFunc() { return g_engine ? g_engine->Render() : false; }
bool vornEngine::CoreExitFunc() { return g_engine ? g_engine->OnExitRequest() : true; }
bool vornEngine::CoreFocusLostFunc() { return g_engine ? g_engine->OnFocusLost() : true; }
bool vornEngine::CoreFocusGainFunc() { return g_engine ? g_engine->OnFocusGain() : true; }
bool vornEngine::CoreGfxRestoreFunc() { return g_engine ? g_engine->OnGraphicsRestored() : true; }
