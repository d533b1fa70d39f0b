// The growable array of object pointers most classes keep their objects in.
// It never deletes what its elements point to: the owner of the array does.
#pragma once
#include "vornArray.h"

using PtrArray = vornArray<void*>;
