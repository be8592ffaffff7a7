// The libcurl calls the suite makes, taken from libcurl loaded when the first
// HTTP request is made rather than when the program starts: libcurl and the
// libraries it needs are a good part of what a program would otherwise load
// before its main, and most starts make no HTTP request at all.
#pragma once

#include <curl/curl.h>

struct CurlCalls {
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_free) free;
};

// Loads the system's libcurl (libcurl.so.4) once, whichever thread asks
// first, and runs its global set-up; the library stays loaded. Null when it
// cannot be loaded or lacks one of the calls, so every request fails.
const CurlCalls* Curl();
