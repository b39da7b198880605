// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The CUPS functions the print system asks, loaded from libcups the first time one is called.
// A program that never asks the print system (the window until a print, render-sheet) neither
// loads libcups nor the libraries it brings (GnuTLS, Kerberos, Avahi): they cost its start.
// Without libcups every question fails as with a scheduler that is not running.
#include <cups/cups.h>
#include <dlfcn.h>

namespace {

// The first call sets the static and the result is kept for the run, a failed load included: null
// is remembered and the load is not tried again. The handle is not closed here, so function
// pointers taken from it stay valid.
void* library() {
  // RTLD_NOW resolves the library's symbols while it loads, so a missing one fails here and not in
  // the middle of a later call. RTLD_LOCAL keeps its names out of the global scope, since the
  // functions below bear the same ones.
  static void* const handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// The library's own function of this name; nothing when the library cannot be loaded.
template <typename Function>
Function real(const char* name) {
  void* const handle = library();
  // Looked up through the handle, the name is found in libcups and not among this program's
  // functions of the same name; otherwise a wrapper could get its own address and call itself
  // without end. A name libcups lacks also gives null, so a wrapper falls back for a single
  // missing function too.
  return handle != nullptr ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

// decltype takes the pointer type from the declaration in cups.h and #name spells the symbol, so
// one argument keeps both in step. Each wrapper has a static of its own: dlsym runs at its first
// call only.
#define ROTULEX_CUPS_FUNCTION(name) static const auto function = real<decltype(&name)>(#name)

}  // namespace

extern "C" {

// The null returned without libcups is what callers already take for a scheduler out of reach.
http_t* httpConnect2(const char* host, int port, http_addrlist_t* addresses, int family,
                     http_encryption_t encryption, int blocking, int msec, int* cancel) {
  ROTULEX_CUPS_FUNCTION(httpConnect2);
  return function != nullptr
             ? function(host, port, addresses, family, encryption, blocking, msec, cancel)
             : nullptr;
}

void httpSetTimeout(http_t* http, double timeout, http_timeout_cb_t callback, void* data) {
  ROTULEX_CUPS_FUNCTION(httpSetTimeout);
  if (function != nullptr) function(http, timeout, callback, data);
}

void httpClose(http_t* http) {
  ROTULEX_CUPS_FUNCTION(httpClose);
  if (function != nullptr) function(http);
}

http_uri_status_t httpAssembleURI(http_uri_coding_t encoding, char* uri, int length,
                                  const char* scheme, const char* user, const char* host, int port,
                                  const char* resource) {
  ROTULEX_CUPS_FUNCTION(httpAssembleURI);
  if (function == nullptr) {
    // Leaves the caller's buffer a terminated string, so that reading it after the failure does
    // not run over bytes never written. A length of 0 has no room even for the terminator.
    if (uri != nullptr && length > 0) *uri = '\0';
    return HTTP_URI_STATUS_BAD_ARGUMENTS;
  }
  return function(encoding, uri, length, scheme, user, host, port, resource);
}

const char* cupsServer() {
  ROTULEX_CUPS_FUNCTION(cupsServer);
  return function != nullptr ? function() : "localhost";
}

int ippPort() {
  ROTULEX_CUPS_FUNCTION(ippPort);
  return function != nullptr ? function() : 631;
}

http_encryption_t cupsEncryption() {
  ROTULEX_CUPS_FUNCTION(cupsEncryption);
  return function != nullptr ? function() : HTTP_ENCRYPTION_IF_REQUESTED;
}

const char* cupsUser() {
  ROTULEX_CUPS_FUNCTION(cupsUser);
  return function != nullptr ? function() : "";
}

ipp_status_t cupsLastError() {
  ROTULEX_CUPS_FUNCTION(cupsLastError);
  return function != nullptr ? function() : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// Becomes the detail in parentheses: with the fallback status of cupsLastError, reasonFor gives "o
// serviço de impressão (CUPS) não está em execução (libcups.so.2)".
const char* cupsLastErrorString() {
  ROTULEX_CUPS_FUNCTION(cupsLastErrorString);
  return function != nullptr ? function() : "libcups.so.2";
}

cups_dest_t* cupsGetNamedDest(http_t* http, const char* name, const char* instance) {
  ROTULEX_CUPS_FUNCTION(cupsGetNamedDest);
  return function != nullptr ? function(http, name, instance) : nullptr;
}

void cupsFreeDests(int count, cups_dest_t* dests) {
  ROTULEX_CUPS_FUNCTION(cupsFreeDests);
  if (function != nullptr) function(count, dests);
}

int cupsGetJobs2(http_t* http, cups_job_t** jobs, const char* name, int mine, int which) {
  ROTULEX_CUPS_FUNCTION(cupsGetJobs2);
  if (function == nullptr) {
    if (jobs != nullptr) *jobs = nullptr;
    // -1 is the failure, where 0 would be a list without jobs; findOwnJob tells the two apart by
    // the sign.
    return -1;
  }
  return function(http, jobs, name, mine, which);
}

void cupsFreeJobs(int count, cups_job_t* jobs) {
  ROTULEX_CUPS_FUNCTION(cupsFreeJobs);
  if (function != nullptr) function(count, jobs);
}

ipp_t* cupsDoRequest(http_t* http, ipp_t* request, const char* resource) {
  ROTULEX_CUPS_FUNCTION(cupsDoRequest);
  if (function != nullptr) return function(http, request, resource);
  ippDelete(request);  // as libcups does with every request it is given
  return nullptr;
}

ipp_t* ippNewRequest(ipp_op_t operation) {
  ROTULEX_CUPS_FUNCTION(ippNewRequest);
  return function != nullptr ? function(operation) : nullptr;
}

// Response passes null here when a request got no answer; ippDelete of libcups ignores it.
void ippDelete(ipp_t* ipp) {
  ROTULEX_CUPS_FUNCTION(ippDelete);
  if (function != nullptr) function(ipp);
}

ipp_attribute_t* ippAddString(ipp_t* ipp, ipp_tag_t group, ipp_tag_t tag, const char* name,
                              const char* language, const char* value) {
  ROTULEX_CUPS_FUNCTION(ippAddString);
  return function != nullptr ? function(ipp, group, tag, name, language, value) : nullptr;
}

ipp_attribute_t* ippAddStrings(ipp_t* ipp, ipp_tag_t group, ipp_tag_t tag, const char* name,
                               int count, const char* language, const char* const* values) {
  ROTULEX_CUPS_FUNCTION(ippAddStrings);
  return function != nullptr ? function(ipp, group, tag, name, count, language, values) : nullptr;
}

ipp_attribute_t* ippAddInteger(ipp_t* ipp, ipp_tag_t group, ipp_tag_t tag, const char* name,
                               int value) {
  ROTULEX_CUPS_FUNCTION(ippAddInteger);
  return function != nullptr ? function(ipp, group, tag, name, value) : nullptr;
}

ipp_attribute_t* ippFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t tag) {
  ROTULEX_CUPS_FUNCTION(ippFindAttribute);
  return function != nullptr ? function(ipp, name, tag) : nullptr;
}

// The fallback is an error status, so that succeeded() does not take a missing function for a good
// answer.
ipp_status_t ippGetStatusCode(ipp_t* ipp) {
  ROTULEX_CUPS_FUNCTION(ippGetStatusCode);
  return function != nullptr ? function(ipp) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// A count of 0 ends a loop over the values before its first turn.
int ippGetCount(ipp_attribute_t* attribute) {
  ROTULEX_CUPS_FUNCTION(ippGetCount);
  return function != nullptr ? function(attribute) : 0;
}

const char* ippGetString(ipp_attribute_t* attribute, int element, const char** language) {
  ROTULEX_CUPS_FUNCTION(ippGetString);
  return function != nullptr ? function(attribute, element, language) : nullptr;
}

int ippGetInteger(ipp_attribute_t* attribute, int element) {
  ROTULEX_CUPS_FUNCTION(ippGetInteger);
  return function != nullptr ? function(attribute, element) : 0;
}

int ippGetBoolean(ipp_attribute_t* attribute, int element) {
  ROTULEX_CUPS_FUNCTION(ippGetBoolean);
  return function != nullptr ? function(attribute, element) : 0;
}

}  // extern "C"
