#pragma once
/* The shared state of the fake Palm Desktop: what each test configures and every call the fake
 * libraries receive. It lives in a library of its own, so every copy of a fake "CondMgr.dll"
 * or "HsApi.dll" loaded from any folder sees the same state as the test. */
#include <stdint.h>

#if defined(_WIN32)
#if defined(FAKE_PALM_STATE_BUILD)
#define FAKE_STATE_API __declspec(dllexport)
#else
#define FAKE_STATE_API __declspec(dllimport)
#endif
#define FAKE_EXPORT __declspec(dllexport)
#define FAKE_CALL __stdcall
#else
#define FAKE_STATE_API __attribute__((visibility("default")))
#define FAKE_EXPORT __attribute__((visibility("default")))
#define FAKE_CALL
#endif

#define FAKE_TEXT 320
#define FAKE_NAME 40
#define FAKE_MAX_CALLS 400
#define FAKE_MAX_RESULTS 16
#define FAKE_MAX_PROPERTIES 8

typedef struct FakeCall {
    char module[FAKE_TEXT]; /* the file the called library was loaded from */
    char function[FAKE_NAME];
    char args[3][FAKE_TEXT];
} FakeCall;

typedef struct FakeResult {
    char function[FAKE_NAME];
    int32_t result;
} FakeResult;

typedef struct FakeProperty {
    char name[FAKE_NAME];
    char value[FAKE_TEXT];
    uint32_t result;
} FakeProperty;

typedef struct FakePalmState {
    /* Conduit Manager */
    char hotSyncExecPath[FAKE_TEXT];
    int registered;
    FakeResult results[FAKE_MAX_RESULTS];
    int resultCount;
    /* HotSync Manager */
    int running;
    int neverStops;
    uint32_t syncStatus;
    /* Windows Installer: the feature NewFeature1 and the properties */
    int featureInstalled; /* !NewFeature1 */
    int featureAction;    /* &NewFeature1 */
    FakeProperty properties[FAKE_MAX_PROPERTIES];
    int propertyCount;
    /* every call, in order */
    FakeCall calls[FAKE_MAX_CALLS];
    int callCount;
} FakePalmState;

#ifdef __cplusplus
extern "C" {
#endif

FAKE_STATE_API FakePalmState* fakePalmState(void);
FAKE_STATE_API void fakePalmReset(void);
/* The result configured for function, or fallback. */
FAKE_STATE_API int32_t fakePalmResultOf(const char* function, int32_t fallback);
/* Records a call made to the library that contains addressInModule. */
FAKE_STATE_API void fakePalmRecord(
    const void* addressInModule, const char* function, const char* arg0, const char* arg1, const char* arg2);

#ifdef __cplusplus
}
#endif
