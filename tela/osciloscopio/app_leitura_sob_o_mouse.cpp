// Os valores sob o mouse: não são mostrados.
#include "tela/app.h"

namespace tela {

void App::leituraSobOMouse(const std::vector<int>&, bool, bool) {}

}  // namespace tela
