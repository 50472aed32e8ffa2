#include "content/PostItem.h"

#include "AppContext.h"

namespace tavelin::app {

bool PostItem::shareable() const
{
    return AppContext::linkUrl(m_post.link).has_value();
}

} // namespace tavelin::app
