// The lobby's scroll-bar redirection: for the whole process, the eight
// scroll-bar calls of the window layer go to replacements that hand a call
// for a window with a skinned scroll bar (SkinSB_Init was called for it) to
// the skin library's function of the same name, and any other call to the
// function that was in place before, with the same arguments and result.
// In force from start-up until the lobby exits; user-interface thread only.
#pragma once

// Attaches the eight replacements one after the other: SetScrollInfo,
// GetScrollInfo, SetScrollPos, GetScrollPos, SetScrollRange,
// GetScrollRange, ShowScrollBar, EnableScrollBar. Each keeps the function
// it takes the place of. Attaching again while attached changes nothing.
void InstallScrollBarRedirection();
// Detaches them in the order SetScrollInfo, SetScrollPos, GetScrollInfo,
// GetScrollPos, SetScrollRange, GetScrollRange, ShowScrollBar,
// EnableScrollBar, each giving back the function it kept; a replacement
// that is no longer in place (someone else took over the call since) is
// left alone. Harmless when nothing is attached.
void RemoveScrollBarRedirection();
// How many of the eight replacements are in place now.
int CountScrollBarRedirections();
