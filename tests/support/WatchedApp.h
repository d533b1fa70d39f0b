// The application as the program builds it, for the tests and benchmarks
// that run the whole game in their process on the real window: it keeps its
// frames coming while other windows on the shared display have the focus,
// and lets its owner see which screen is shown.
#pragma once
#include "CApp.h"
#include "vornList.h"
#include "vornWidget.h"

class WatchedApp : public CApp
{
  public:
    bool PreInit() override
    {
        const bool ok = CApp::PreInit();
        m_vorn->SetState(STATE_DONT_SUSPEND, 1);
        return ok;
    }

    // The id of the newest screen shown, or -1.
    int Top()
    {
        m_renderStack->SeekHead();
        void* p = m_renderStack->Next();
        return p ? static_cast<vornWidget*>(p)->id : -1;
    }
    template <typename T> T* Screen(int id) { return static_cast<T*>(FindWidget(id)); }
};
