#pragma once

#include <QtGlobal>

// One box of the board by its place: the row (0 is the control row) and the item in it. Places
// outlive the boxes themselves: after the board is built anew the same place may hold another.
struct BoardBox {
    qint32 row = 0;
    qint32 item = 0;

    friend bool operator==(const BoardBox&, const BoardBox&) = default;
};
