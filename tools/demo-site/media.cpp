#include "site.h"
namespace demo {
}
