#pragma once

#include "engine/LayoutController.h"

// A row container that places its active children in cells of `cellSize`, row by row from the upper left;
// `columns` fixes the number of columns (0: as many as fit the width).
class GridLayout : public LayoutController {
public:
    Padding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;

    Vec2 Preferred(Node& node, float width) override;
    void Arrange(Node& node) override;

private:
    int Columns(float width, int count) const;
};
