/*
 * Makes the next UpdateState from a copy, replacing only the fields a change names.
 */
#include "core/services/update_state.h"

UpdateState UpdateState::copyWith(const UpdateStateChanges &changes) const
{
    UpdateState next = *this;
    if (changes.status)
        next.m_status = *changes.status;
    if (changes.currentVersion)
        next.m_currentVersion = *changes.currentVersion;
    if (changes.updateInfo)
        next.m_updateInfo = changes.updateInfo;
    // Cleared before set: clearError together with an error keeps the new error.
    if (changes.clearError)
        next.m_error.reset();
    if (changes.error)
        next.m_error = changes.error;
    return next;
}
