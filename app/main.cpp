// The program's entry: the whole start is in app/start.h, which the start-up benchmark shares.
#include "app/start.h"

int main(int argc, char *argv[])
{
    return startProgram(argc, argv);
}
