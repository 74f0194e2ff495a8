#include "DynamicsFixture.h"
