// A source that the example build compiles.
int main()
{
    return 0;
}
