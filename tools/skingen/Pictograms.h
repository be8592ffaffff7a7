// The small symbols drawn on buttons and in icon cells, each designed on a
// 24 x 24 grid and scaled into the box it is given. None of them is text.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

enum class Glyph {
    Check, Cross, Minus, Maximise, Restore, Palette,
    Home, News, Bank, Pay, Service, Help, Friends,
    ArrowLeft, ArrowRight, Refresh, Stop, Camera, Heart,
    Person, PersonPlus, Key, Copy, Switch, Power, Eraser, IdCard, Go,
    Flame, Star, Folder, Server, Download, Gamepad, Globe, Cards, Dice, Lock, Table,
    Plus, Gear, ChevronDown, TriangleUp, TriangleDown, TriangleLeft, TriangleRight, Grip, Hourglass, Phone,
};

void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& colour);

