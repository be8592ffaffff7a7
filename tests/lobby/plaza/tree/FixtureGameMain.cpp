// A stand-in game client: the tree only reads its file's resources.
int main()
{
    return 0;
}
