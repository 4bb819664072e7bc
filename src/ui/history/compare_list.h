// "SCENE N: X changes": what a call of scene N would change, read from the
// mixer first (under the scene service's busy overlay). Each row is a value
// as it is now and as the scene holds it, grouped by channel. A compare the
// service refuses is told in a red toast and opens nothing; a failed read
// is told by the service and opens nothing either.
#pragma once

// False when the compare did not start.
bool compare_list_open(int scene);
