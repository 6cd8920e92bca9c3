// waitUntilDrawn: lets a window take the edits and its preview show the newest picture.
#pragma once

#include <QtGlobal>

class PoPreviewWidget;

// Runs the events until a picture other than the one whose cache key is
// `before` is shown and no newer one is being drawn (the preview's thread
// delivers through them); false when none came within 20 seconds.
bool waitUntilDrawn(PoPreviewWidget* preview, qint64 before = 0);
