// EditBoxFrame: the white box with a double line in the combo boxes' frame
// colour that a text edit of the lobby's dialogs sits in. The edits draw
// neither a frame nor a background of their own, so without it a player
// sees an empty edit only once something is typed into it.
#pragma once

#include <memory>

#include "CWnd.h"

class EditBoxFrame final : public CWnd {
public:
    // Puts the box where `edit` stands in `dialog` and moves the edit inside
    // it, in by the frame and a little more on the left for the text; null
    // when the box cannot be made (the edit then stays as it was).
    static std::unique_ptr<EditBoxFrame> Surround(CWnd& dialog, CWnd& edit);

protected:
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override;
};
