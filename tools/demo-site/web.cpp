#include "site.h"
namespace demo {
void Site::installWeb(httplib::Server &) {}
}
