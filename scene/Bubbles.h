// A burst of bubbles released at one point: between 50 and rarely more than
// 80 bubbles built from the sprite "ls_bubble", each setting off after its
// own delay. The burst owns its bubbles and deletes them as they end; its
// owner (a bubble vent) draws them and deletes the burst once it is empty.
#pragma once
#include "Bubble.h"
#include "vornBasic.h"

#include <memory>
#include <vector>

class Bubbles : public vornBasic
{
  public:
    // The pattern sprite of every bubble.
    static constexpr const char* SPRITE = "ls_bubble";

    Bubbles(float x, float y, float scale);

    // Updates every bubble and deletes the finished ones; true once none is
    // left.
    bool Update(float dt);

    int Count() const { return static_cast<int>(m_bubbles.size()); }
    Bubble* At(int i) const { return m_bubbles[static_cast<size_t>(i)].get(); }

  private:
    std::vector<std::unique_ptr<Bubble>> m_bubbles;
};
