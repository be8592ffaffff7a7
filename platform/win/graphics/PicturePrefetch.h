// Decodes the pictures a program's first window shows on worker threads
// while the program goes on starting, so that the window's own loads
// (LoadPictureFile) find them decoded, or wait for a decode under way,
// instead of decoding them one after another. The workers take the list
// from its end and the window asks from its start, so the two meet in the
// middle rather than queueing behind each other; a picture the window asks
// for first is decoded by the window's own thread. Nothing is drawn or
// shown by the workers: what the window shows is what it loads. A program
// starts them once its Qt application object is made (Qt's image readers
// then find it, and Qt takes the right thread as the program's main one).
#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "CString.h"

class PicturePrefetch {
public:
    // The picture files in the order the window loads them.
    explicit PicturePrefetch(std::vector<CString> files);
    // Lets the workers finish the picture each is decoding and waits for them.
    ~PicturePrefetch();

    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

private:
    void Work();

    std::vector<CString> m_files;
    // How many files from the end the workers have taken.
    std::atomic<std::size_t> m_taken{0};
    std::atomic<bool> m_stopping{false};
    std::vector<std::thread> m_workers;
};
