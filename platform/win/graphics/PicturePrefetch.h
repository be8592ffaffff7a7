// Decodes the pictures of a program's first window on worker threads while
// the program goes on starting, so that the window's draws
// (PictureFile::Decode, LoadPictureFile) find them decoded, or wait for a
// decode under way, instead of decoding them one after another. The
// workers take first the pictures the window's first paint draws, in the
// order it draws them. Before the window is shown, FinishFirstPaint makes
// sure its first paint finds every picture it draws decoded. Once the
// window has painted, GoOnInBackground lets the workers go on with the rest
// of what the window names, so that they take no processor from the start
// itself and a picture drawn later is usually ready when it is first drawn.
// Nothing is drawn or shown by the workers: what the window shows is what
// it loads. A program starts them once its Qt application object is made
// (Qt's image readers then find it, and Qt takes the right thread as the
// program's main one).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "CString.h"

class PicturePrefetch {
public:
    // The files the first paint draws, in its order, and the rest.
    PicturePrefetch(std::vector<CString> firstPaint, std::vector<CString> later);
    // Lets the workers finish the picture each is decoding and waits for them.
    ~PicturePrefetch();

    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Returns once every picture of the first paint is decoded: the calling
    // thread decodes those no worker has reached, from the end of the list
    // while the workers go from its start, and waits for those a worker is
    // decoding.
    void FinishFirstPaint();
    // Lets the workers decode the rest, which they leave until then.
    void GoOnInBackground();

private:
    void Work();

    // The first paint's files, then the rest.
    std::vector<CString> m_files;
    std::size_t m_firstPaint = 0;
    // How many files from the start the workers have taken.
    std::atomic<std::size_t> m_taken{0};
    // The rest waits for GoOnInBackground, or for the end.
    std::mutex m_lock;
    std::condition_variable m_goOnChanged;
    bool m_goOn = false;
    std::atomic<bool> m_stopping{false};
    std::vector<std::thread> m_workers;
};
