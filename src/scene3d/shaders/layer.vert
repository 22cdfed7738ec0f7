// A layer's rectangle: corners already placed in the screen-projected space, projected here.
attribute highp vec3 position;
attribute highp vec2 texCoord;
uniform highp mat4 projection;
varying highp vec2 vTexCoord;

void main()
{
    vTexCoord = texCoord;
    gl_Position = projection * vec4(position, 1.0);
}
