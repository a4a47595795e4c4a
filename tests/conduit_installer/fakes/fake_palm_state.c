/*
 * Holds the one FakePalmState that every fake library and the test share, and the helpers around
 * it. fakePalmReset zeroes it, fakePalmResultOf looks up a configured override for a function, and
 * fakePalmRecord appends a call together with the file of the library that made it. _GNU_SOURCE is
 * defined before any include because glibc declares dladdr and Dl_info only with it.
 */
#if !defined(_WIN32)
#define _GNU_SOURCE
#endif
#include "fake_palm_state.h"

#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

static FakePalmState state;

FakePalmState* fakePalmState(void)
{
    return &state;
}

void fakePalmReset(void)
{
    memset(&state, 0, sizeof state);
}

/* The first entry naming the function wins, so a later entry for the same function is never
   returned. */
int32_t fakePalmResultOf(const char* function, int32_t fallback)
{
    for (int i = 0; i < state.resultCount; ++i) {
        if (strcmp(state.results[i].function, function) == 0)
            return state.results[i].result;
    }
    return fallback;
}

/* Leaves path empty when the address cannot be mapped to a loaded file; on Windows the flag keeps
   the lookup from adding a reference to the module. */
static void moduleOf(const void* addressInModule, char* path, size_t size)
{
    path[0] = '\0';
#if defined(_WIN32)
    HMODULE module = NULL;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            (LPCSTR)addressInModule, &module))
        GetModuleFileNameA(module, path, (DWORD)size);
#else
    Dl_info info;
    if (dladdr(addressInModule, &info) && info.dli_fname)
        snprintf(path, size, "%s", info.dli_fname);
#endif
}

void fakePalmRecord(
    const void* addressInModule, const char* function, const char* arg0, const char* arg1, const char* arg2)
{
    /* Past capacity the call is dropped but still counted, so callCount can exceed FAKE_MAX_CALLS
       and readers must clamp to it. */
    if (state.callCount >= FAKE_MAX_CALLS) {
        ++state.callCount;
        return;
    }
    FakeCall* call = &state.calls[state.callCount++];
    moduleOf(addressInModule, call->module, sizeof call->module);
    snprintf(call->function, sizeof call->function, "%s", function);
    /* Null arguments are stored as empty text, and longer text is cut to FAKE_TEXT - 1 characters. */
    snprintf(call->args[0], FAKE_TEXT, "%s", arg0 ? arg0 : "");
    snprintf(call->args[1], FAKE_TEXT, "%s", arg1 ? arg1 : "");
    snprintf(call->args[2], FAKE_TEXT, "%s", arg2 ? arg2 : "");
}
