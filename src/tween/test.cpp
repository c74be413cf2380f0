/*
 * Registers the record's float and int under their member names.
 */
#include "tween/test.h"

#include "platform/core/TypeRegistry.h"

namespace Test {

void test::Reflect(TypeBuilder<test>& type) { type.field("ff", &test::ff).field("ii", &test::ii); }

}  // namespace Test
