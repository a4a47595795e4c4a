/* A fake Windows Installer offering the two functions the library binds by ordinal: 73 reads a
 * property, 46 evaluates a condition on the feature NewFeature1. On Windows the ordinals come
 * from fake_msi.def; elsewhere ordinal n is the symbol "ordinal_n". */
#include "fake_palm_state.h"

#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
/* On Windows the functions carry their real Windows Installer names and fake_msi.def gives them
   the ordinals. */
#define GET_PROPERTY MsiGetPropertyA
#define EVALUATE_CONDITION MsiEvaluateConditionA
#else
/* Elsewhere the symbol names stand for the ordinals 73 and 46. */
#define GET_PROPERTY ordinal_73
#define EVALUATE_CONDITION ordinal_46
#endif

/* Only the address of this byte matters: fakePalmRecord uses it to find the file this library was
   loaded from. */
static const char thisModule = 0;

enum { errorMoreData = 234, conditionFalse = 0, conditionTrue = 1, conditionError = 3 };

/* Records the handle as decimal text and the property name, then looks the name up among the
   configured properties. */
FAKE_EXPORT uint32_t FAKE_CALL GET_PROPERTY(uint32_t installer, const char* name, char* value, uint32_t* size)
{
    char handle[24];
    snprintf(handle, sizeof handle, "%u", (unsigned)installer);
    fakePalmRecord(&thisModule, "MsiGetPropertyA", handle, name, 0);
    const char* text = "";
    FakePalmState* palm = fakePalmState();
    /* The loop never breaks, so the last matching entry wins; a matching entry with a non-zero
       result returns that result at once, and an unknown name yields the empty string. */
    for (int i = 0; i < palm->propertyCount; ++i) {
        if (strcmp(palm->properties[i].name, name) == 0) {
            if (palm->properties[i].result != 0)
                return palm->properties[i].result;
            text = palm->properties[i].value;
        }
    }
    size_t length = strlen(text);
    /* The buffer must hold the text plus its terminator: "abc" with *size 3 returns errorMoreData
       with *size 3, and with *size 4 copies four bytes and sets *size to 3. */
    if (length >= *size) {
        *size = (uint32_t)length;
        return errorMoreData;
    }
    memcpy(value, text, length + 1);
    *size = (uint32_t)length;
    return 0;
}

FAKE_EXPORT int32_t FAKE_CALL EVALUATE_CONDITION(uint32_t installer, const char* condition)
{
    char handle[24];
    snprintf(handle, sizeof handle, "%u", (unsigned)installer);
    fakePalmRecord(&thisModule, "MsiEvaluateConditionA", handle, condition, 0);
    const FakePalmState* palm = fakePalmState();
    /* Only these two condition strings are understood; the first holds when the action or the
       installed state is 3, the second when the action is 2 and the installed state is 3, and any
       other string gives conditionError. */
    if (strcmp(condition, "(&NewFeature1=3) OR (!NewFeature1=3)") == 0)
        return (palm->featureAction == 3 || palm->featureInstalled == 3) ? conditionTrue : conditionFalse;
    if (strcmp(condition, "(&NewFeature1=2) AND (!NewFeature1=3)") == 0)
        return (palm->featureAction == 2 && palm->featureInstalled == 3) ? conditionTrue : conditionFalse;
    return conditionError;
}
