// O decodificador do stb (PNG, JPEG, BMP), compilado só aqui. O JPEG dessa versão do stb
// desloca por 32 bits ou mais num trecho comprimido que acaba antes da hora (só dá pixels
// errados de um arquivo já danificado): nos testes com sanitizadores, este arquivo fica sem
// a verificação de deslocamentos (plataforma/CMakeLists.txt); a de memória continua.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
