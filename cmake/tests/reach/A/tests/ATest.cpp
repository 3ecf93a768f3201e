// A test that includes another package's test header by a relative path: the check names it.
#include "../../B/tests/BFake.h"
#include "ATestOwn.h"
