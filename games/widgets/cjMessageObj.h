// One animated thing of a letter message (a letter, for instance): drawn
// and advanced by the message manager that owns it, until it reports that
// it has finished.
#pragma once
#include "vornBasic.h"

class cjMessageObj : public vornBasic
{
  public:
    ~cjMessageObj() override = default;
    virtual void Render() = 0;
    // True when finished: the manager then deletes it.
    virtual bool Update(float dt) = 0;
};
