#pragma once

namespace core {
struct Game;
}

namespace rules {

// Sets the five pending changes of one answer from the care-effect table for the current
// operation, and power for a right exercise answer. An operation that is not in the table (none
// chosen yet) leaves the pending changes as they are.
void setPendingChanges(core::Game& g, bool right);
// Adds the pending changes to the pet. Nothing is clamped here: ApplyStatusRules does that.
void applyPendingChanges(core::Game& g);

}  // namespace rules
