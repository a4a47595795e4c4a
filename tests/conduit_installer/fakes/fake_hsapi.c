/* A fake HotSync API. FAKE_HSAPI_NO_SYNC_STATUS builds one without HsGetSyncStatus. */
#include "fake_palm_state.h"

#include <stdio.h>

/* Any address inside this library tells the state which copy was called. */
static const char thisModule = 0;

#define RECORD(name, a0, a1) fakePalmRecord(&thisModule, #name, a0, a1, 0)

FAKE_EXPORT int32_t FAKE_CALL HsCheckApiStatus(void)
{
    RECORD(HsCheckApiStatus, 0, 0);
    return fakePalmState()->running ? 0 : -1;
}

#if !defined(FAKE_HSAPI_NO_SYNC_STATUS)
FAKE_EXPORT int32_t FAKE_CALL HsGetSyncStatus(uint32_t* status)
{
    RECORD(HsGetSyncStatus, 0, 0);
    *status = fakePalmState()->syncStatus;
    return fakePalmResultOf("HsGetSyncStatus", 0);
}
#endif

FAKE_EXPORT int32_t FAKE_CALL HsSetAppStatus(int32_t state, uint32_t flags)
{
    char stateText[24];
    char flagsText[24];
    snprintf(stateText, sizeof stateText, "%d", (int)state);
    snprintf(flagsText, sizeof flagsText, "%u", (unsigned)flags);
    RECORD(HsSetAppStatus, stateText, flagsText);
    FakePalmState* palm = fakePalmState();
    if (state == 0 && !palm->neverStops)
        palm->running = 0;
    if (state == 1)
        palm->running = 1;
    return 0;
}
