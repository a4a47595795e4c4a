/* A fake Palm Conduit Manager. FAKE_CONDMGR_PARTIAL builds one that lacks two entry points. */
#include "fake_palm_state.h"

#include <stdio.h>

/* Any address inside this library tells the state which copy was called. */
static const char thisModule = 0;
#include <string.h>

/* Stringizes the function name and passes this library's address. Unused argument slots are passed
   as 0. */
#define RECORD(name, a0, a1, a2) fakePalmRecord(&thisModule, #name, a0, a1, a2)

/* The buffer must hold 24 bytes. That is enough for any long long with its sign and terminator.
   Returning it lets calls nest inside RECORD. */
static char* number(char* buffer, long long value)
{
    snprintf(buffer, 24, "%lld", value);
    return buffer;
}

/* Writes as much of the configured path as the caller's length allows, terminated only when
 * it fits, as a careless Conduit Manager would. */
FAKE_EXPORT int32_t FAKE_CALL CmGetHotSyncExecPath(char* buffer, int32_t* length)
{
    char given[24];
    /* Records the caller's length before it is overwritten below. */
    RECORD(CmGetHotSyncExecPath, number(given, *length), 0, 0);
    int32_t result = fakePalmResultOf("CmGetHotSyncExecPath", 0);
    /* A nonzero configured result returns at once, leaving the buffer and the length untouched. */
    if (result != 0)
        return result;
    const char* path = fakePalmState()->hotSyncExecPath;
    size_t textLength = strlen(path);
    /* A negative length counts as no room. */
    size_t room = *length > 0 ? (size_t)*length : 0;
    /* For a 10-byte path, a length of 11 copies the text and its terminator. A length of 10 copies
       ten bytes with no terminator. */
    if (textLength < room) {
        memcpy(buffer, path, textLength + 1);
    } else {
        memcpy(buffer, path, room);
    }
    *length = (int32_t)textLength;
    return 0;
}

FAKE_EXPORT int32_t FAKE_CALL CmInstallCreator(const char* creator, int32_t type)
{
    char text[24];
    RECORD(CmInstallCreator, creator, number(text, type), 0);
    int32_t result = fakePalmResultOf("CmInstallCreator", 0);
    /* Marks the creator as registered only on success; the removal below depends on this flag. */
    if (result == 0)
        fakePalmState()->registered = 1;
    return result;
}

/* Generated setters record their arguments and return the configured result; they change no state. */
#define TEXT_SETTER(name)                                                                                              \
    FAKE_EXPORT int32_t FAKE_CALL name(const char* creator, const char* value)                                         \
    {                                                                                                                  \
        RECORD(name, creator, value, 0);                                                                               \
        return fakePalmResultOf(#name, 0);                                                                             \
    }

#define VALUE_SETTER(name)                                                                                             \
    FAKE_EXPORT int32_t FAKE_CALL name(const char* creator, int32_t value)                                             \
    {                                                                                                                  \
        char text[24];                                                                                                 \
        RECORD(name, creator, number(text, value), 0);                                                                 \
        return fakePalmResultOf(#name, 0);                                                                             \
    }

/* With FAKE_CONDMGR_PARTIAL defined, CmSetCreatorIntegrate and CmRemoveConduitByCreatorID below
   are left out of the build. */
TEXT_SETTER(CmSetCreatorName)
TEXT_SETTER(CmSetCreatorDirectory)
TEXT_SETTER(CmSetCreatorFile)
TEXT_SETTER(CmSetCreatorRemote)
TEXT_SETTER(CmSetCreatorModule)
VALUE_SETTER(CmSetCreatorPriority)
TEXT_SETTER(CmSetCreatorInfo)

#if !defined(FAKE_CONDMGR_PARTIAL)
VALUE_SETTER(CmSetCreatorIntegrate)

FAKE_EXPORT int32_t FAKE_CALL CmRemoveConduitByCreatorID(const char* creator)
{
    RECORD(CmRemoveConduitByCreatorID, creator, 0, 0);
    int32_t result = fakePalmResultOf("CmRemoveConduitByCreatorID", 0);
    if (result != 0)
        return result;
    /* Removing when nothing is registered returns -1003 and leaves the state as it was. */
    if (!fakePalmState()->registered)
        return -1003;
    fakePalmState()->registered = 0;
    return 0;
}
#endif
