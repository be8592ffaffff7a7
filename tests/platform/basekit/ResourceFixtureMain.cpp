// A program that only carries resources, for the tests that read another
// program's version block and pictures by opening its file.
int main()
{
    return 0;
}
