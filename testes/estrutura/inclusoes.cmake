cmake_minimum_required(VERSION 3.25)
# Falha quando um arquivo que não é adaptador inclui "tela/app.h". Podem incluí-lo só
# os adaptadores da App (app.cpp e app_*.cpp), a função de entrada tela/principal.cpp e
# os testes. Uso: cmake -DFONTE=<pasta do código> -P inclusoes.cmake
file(GLOB_RECURSE arquivos LIST_DIRECTORIES false RELATIVE ${FONTE} ${FONTE}/*.cpp ${FONTE}/*.h)
set(errados "")
foreach(arquivo ${arquivos})
  if(arquivo MATCHES "^(build|testes/|\\.)" OR arquivo MATCHES "(^|/)app(_[^/]*)?\\.cpp$"
     OR arquivo STREQUAL "tela/principal.cpp" OR arquivo STREQUAL "tela/app.h")
    continue()
  endif()
  file(STRINGS ${FONTE}/${arquivo} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"tela/app\\.h\"")
  if(linhas)
    list(APPEND errados ${arquivo})
  endif()
endforeach()
if(errados)
  list(JOIN errados "\n  " lista)
  message(FATAL_ERROR "incluem tela/app.h sem ser adaptadores (app_*.cpp):\n  ${lista}")
endif()
